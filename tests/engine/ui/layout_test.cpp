/*
 * Checks how anchors, pivots, offsets, scale and rotation become rectangle corners in window
 * pixels. CanvasScaling runs one canvas against a table of screens, while Layout builds small
 * trees under a ready canvas and reads their geometry back. Expected positions are worked out by
 * hand in canvas units from the canvas's lower left, then multiplied by the canvas scale of 1.5.
 * Corners come in the order lower left, upper left, upper right, lower right with y growing
 * upward, and the indexes used below depend on that order.
 */
#include "engine/core/type_registry.h"
#include "ui_fixture.h"

using namespace eng;
using eng::test::expect_near;

namespace {

// One screen and the result expected of it. The canvas size is the screen divided by the scale, so
// 2340x1080 at 1.5 gives 1560x720. A match of 0 takes the scale from the width and 1 takes it from
// the height.
struct ScaleCase {
  const char* what;
  Vec2 screen;
  float match;
  float scale;
  Vec2 canvas_size;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

// Between the extremes the two ratios blend geometrically, weighted by the match. On 2340x1080 the
// ratios are 1.828125 and 1.5, so halfway gives sqrt(1.828125 x 1.5) = 1.65594, where a plain
// average would give 1.66406.
TEST_P(CanvasScaling, ScalesTheReferenceLayoutToTheScreen) {
  const ScaleCase& c = GetParam();
  Scene scene;
  UiSystem& ui = scene.system<UiSystem>();
  ui.set_screen_size(c.screen);
  // The reference size is not set, so the expected values rest on the canvas's own default of
  // 1280x720.
  GameObject& go = scene.create_object(std::make_unique<RectTransform>(), "Canvas");
  Canvas* canvas = go.add_component<Canvas>();
  canvas->match_width_or_height = c.match;
  // The match is changed after the component was added, so a layout pass runs before the scale is
  // read.
  ui.layout();
  EXPECT_NEAR(canvas->scale(), c.scale, 1e-3f) << c.what;
  expect_near(canvas->rect_transform()->rect().size(), c.canvas_size, 0.05f);
  // The canvas covers the screen exactly, in window pixels.
  auto corners = canvas->rect_transform()->get_world_corners();
  expect_near(corners[0].xy(), {0, 0}, 0.01f);
  expect_near(corners[2].xy(), c.screen, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, CanvasScaling,
    ::testing::Values(ScaleCase{"reference screen", {1280, 720}, 0.5f, 1.0f, {1280, 720}},
                      ScaleCase{"16:9 full HD", {1920, 1080}, 0.0f, 1.5f, {1280, 720}},
                      ScaleCase{"16:9 full HD by height", {1920, 1080}, 1.0f, 1.5f, {1280, 720}},
                      ScaleCase{"19.5:9 phone by height", {2340, 1080}, 1.0f, 1.5f, {1560, 720}},
                      ScaleCase{"19.5:9 phone by width", {2340, 1080}, 0.0f, 1.828125f, {1280, 590.77f}},
                      ScaleCase{"19.5:9 phone halfway", {2340, 1080}, 0.5f, 1.65594f, {1413.09f, 652.20f}},
                      ScaleCase{"4:3 tablet by width", {1024, 768}, 0.0f, 0.8f, {1280, 960}},
                      ScaleCase{"4:3 tablet by height", {1024, 768}, 1.0f, 1.066667f, {960, 720}}));

// At 1920x1080 the width and height ratios are both 1.5, so the canvas is exactly 1280x720
// whatever the match, and the tests can convert to pixels with a constant factor.
class Layout : public eng::test::UiFixture {
 protected:
  Layout() : UiFixture({1920, 1080}) {}  // scale 1.5 on the 1280x720 reference
};

TEST_F(Layout, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchor_min, anchor_max, pivot, offset_min, offset_max;
    Rect canvas_rect;  // expected, canvas units from the lower left of the canvas
  };
  // Offsets are measured from the anchor points, not from the canvas origin. The slider's anchors
  // both sit at (1280, 0), so offsets of -135 and -15 put its sides at 1145 and 1265. With
  // stretched anchors the offsets act as margins: 1280 - 10 - 10 = 1260 wide.
  const Case cases[] = {
      {"right-anchored throttle slider", {1, 0}, {1, 0}, {1, 0}, {-135, 30}, {-15, 390}, {1145, 30, 120, 360}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-10, -20}, {10, 20, 1260, 680}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 0}, {0, 640, 1280, 80}},
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {590, 335, 100, 50}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 640, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rt = rect(make(c.what, canvas_object));
    rt.set_anchor_min(c.anchor_min);
    rt.set_anchor_max(c.anchor_max);
    rt.set_pivot(c.pivot);
    rt.set_offset_min(c.offset_min);
    rt.set_offset_max(c.offset_max);
    // Both offsets are read back after both were set, so writing the maximum must leave the
    // minimum where it was.
    expect_near(rt.offset_min(), c.offset_min);
    expect_near(rt.offset_max(), c.offset_max);
    expect_near(rt.rect().size(), c.canvas_rect.size());
    auto w = rt.get_world_corners();
    // The size above is in canvas units, but world corners are in window pixels, hence the factor
    // of 1.5.
    expect_near(w[0].xy(), c.canvas_rect.min() * 1.5f);
    expect_near(w[1].xy(), Vec2{c.canvas_rect.x, c.canvas_rect.y_max()} * 1.5f);
    expect_near(w[2].xy(), c.canvas_rect.max() * 1.5f);
    expect_near(w[3].xy(), Vec2{c.canvas_rect.x_max(), c.canvas_rect.y} * 1.5f);
  }
}

// Changes the screen after the tree is built. Stored anchored positions must stay as they are
// while the resulting corners follow the anchors to the wider canvas.
TEST_F(Layout, ChildrenKeepTheirAnchorsWhenTheScreenChanges) {
  RectTransform& right = rect(box("Right", nullptr, {1, 0.5f}, {-60, 0}, {100, 100}));
  RectTransform& stretch = rect(make("Stretch", canvas_object));
  stretch.set_anchor_min({0, 0});
  stretch.set_anchor_max({1, 1});
  stretch.set_size_delta({-20, -20});
  // Anchored to a stretched parent, so its place depends on the parent being resized first.
  RectTransform& inner = rect(box("Inner", &stretch.game_object(), {1, 1}, {-5, -5}, {10, 10}));

  // Matching the height keeps the scale at 1.5 on the wider screen (1080 / 720), so only the
  // canvas width changes, from 1280 to 1560.
  canvas->match_width_or_height = 1;
  ui.set_screen_size({2340, 1080});  // canvas 1560 x 720
  expect_near(right.anchored_position(), {-60, 0});
  expect_near(right.get_world_corners()[2].xy(), Vec2{1560 - 60 + 50, 360 + 50} * 1.5f);
  expect_near(stretch.rect().size(), {1540, 700});
  // The stretched parent is inset by 10 on each side, so its upper right is (1550, 710). The inner
  // box is centred 5 units in from there and reaches 5 units out, which brings its corner back to
  // the same point.
  expect_near(inner.get_world_corners()[2].xy(), Vec2{1560 - 10, 720 - 10} * 1.5f);
}

TEST_F(Layout, LocalPositionAndAnchoredPositionStayConsistent) {
  // Screen markers are moved by local position on a centred panel; anchored elsewhere, the
  // anchored position is measured from the anchor.
  RectTransform& panel = rect(make("Panel", canvas_object));
  panel.set_anchor_min({0, 0});
  panel.set_anchor_max({1, 1});
  panel.set_size_delta({0, 0});
  RectTransform& marker = rect(box("Marker", &panel.game_object(), {0.5f, 0.5f}, {0, 0}, {40, 40}));
  // Writing the local position must update the anchored position too. The anchor is the middle of
  // the panel, where the panel's pivot also lies, so the two values are equal.
  marker.set_local_position({200, -120, 0});
  expect_near(marker.anchored_position(), {200, -120});
  expect_near(marker.get_world_corners()[0].xy(), Vec2{640 + 200 - 20, 360 - 120 - 20} * 1.5f);

  RectTransform& corner = rect(box("Corner", &panel.game_object(), {0, 0}, {30, 40}, {20, 20}));
  // The local position is measured from the parent's pivot at its centre, the anchored position
  // from the lower left anchor 640 and 360 units away. Going back, -600 + 640 = 40 and -300 + 360
  // = 60.
  expect_near(corner.local_position().xy(), {-640 + 30, -360 + 40});
  corner.set_local_position({-600, -300, 5});
  expect_near(corner.anchored_position(), {40, 60});
  // Depth has no counterpart in the anchored position and must survive the conversion.
  EXPECT_FLOAT_EQ(corner.local_position().z, 5.0f);
}

TEST_F(Layout, ScaleAndRotationTurnTheCornersAboutThePivot) {
  RectTransform& rt = rect(make("Slider", canvas_object));
  rt.set_anchor_min({1, 0});
  rt.set_anchor_max({1, 0});
  rt.set_pivot({1, 0});
  rt.set_offset_min({-135, 30});
  rt.set_offset_max({-15, 390});
  rt.set_local_scale({0.8f, 0.8f, 1});
  auto w = rt.get_world_corners();
  // The pivot (lower right) stays; the rectangle shrinks toward it.
  expect_near(w[3].xy(), Vec2{1265, 30} * 1.5f);
  // Scaled by 0.8, the 120x360 rectangle measures 96x288, and the opposite corner moves by the
  // whole difference because the pivot corner is fixed.
  expect_near(w[1].xy(), Vec2{1265 - 96, 30 + 288} * 1.5f);

  RectTransform& arrow = rect(box("Arrow", nullptr, {0.5f, 0.5f}, {0, 0}, {20, 40}));
  arrow.set_local_euler_angles({0, 0, -90});  // an up-pointing arrow turned to point right
  auto a = arrow.get_world_corners();
  // The upper left corner (-10, 20) ends at (20, 10) from the centre.
  expect_near(a[1].xy(), Vec2{640 + 20, 360 + 10} * 1.5f);
}

TEST_F(Layout, ScreenPointsMapIntoTheRectangle) {
  RectTransform& rt = rect(box("Box", nullptr, {0, 0}, {100, 100}, {50, 50}));
  Vec2 local;
  // The box's centre is at (100, 100) canvas units, which is pixel (150, 150), so that point maps
  // to the local origin.
  ASSERT_TRUE(rt.screen_to_local({150, 150}, local));
  expect_near(local, {0, 0});
  EXPECT_TRUE(rt.contains_screen_point({115, 115}));  // 37.5 px half-size at scale 1.5
  // The right edge is at 150 + 37.5 = 187.5 pixels, so 190 falls just outside.
  EXPECT_FALSE(rt.contains_screen_point({190, 150}));
  // A zero scale on one axis cannot be inverted, so the mapping has to report failure instead of
  // dividing by zero.
  rt.set_local_scale({0, 1, 1});
  EXPECT_FALSE(rt.screen_to_local({150, 150}, local)) << "a collapsed rectangle maps no point";
}

TEST_F(Layout, SizeWithCurrentAnchorsSetsTheWidthWhateverTheAnchors) {
  RectTransform& bar = rect(make("Bar", canvas_object));
  bar.set_anchor_min({0.25f, 0});
  bar.set_anchor_max({0.75f, 0});
  bar.set_size_with_current_anchors(Axis::Horizontal, 100);
  EXPECT_NEAR(bar.rect().width, 100, 1e-3f);
  // The anchors span half the canvas, 640 units, and the size delta is what is added to that span,
  // so a width of 100 needs -540.
  EXPECT_NEAR(bar.size_delta().x, 100 - 640, 1e-3f);
}

// Reads placements from JSON into a template tree in a separate scene, then instantiates it under
// the canvas to check that fields and parent links carry over.
TEST_F(Layout, ContentFieldsAndCopiesKeepThePlacement) {
  const TypeInfo& ti = TypeRegistry::global().add<RectTransform>("RectTransform");
  Scene templates(true);
  GameObject& root = templates.create_object(std::make_unique<RectTransform>(), "Marker");
  GameObject& child = templates.create_object(std::make_unique<RectTransform>(), "Bar", &root.transform());
  LoadContext ctx;
  ti.fields.read_object(ti.self(&root.transform()),
                        Json::parse(R"({"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                        "size_delta": [80, 20], "anchored_position": [10, 30]})"),
                        ctx);
  ti.fields.read_object(ti.self(&child.transform()),
                        Json::parse(R"({"anchor_max": [1, 1], "anchor_min": [0, 0], "size_delta": [-4, -4],
                                        "anchored_position": [0, 0]})"),
                        ctx);
  // The message is evaluated only when the check fails, so indexing the first error is valid
  // there.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();

  GameObject& copy = scene.instantiate(root, &canvas_object->transform());
  RectTransform& c = rect(copy);
  expect_near(c.anchored_position(), {10, 30});
  expect_near(c.get_world_corners()[0].xy(), Vec2{10, 30} * 1.5f);
  Transform* bar = copy.transform().find("Bar");
  ASSERT_NE(bar, nullptr);
  RectTransform& cb = rect(bar->game_object());
  expect_near(cb.rect().size(), {76, 16});
  // The child is 4 units smaller than its 80x20 parent and centred in it, leaving a margin of 2 on
  // each side: (10, 30) becomes (12, 32).
  expect_near(cb.get_world_corners()[0].xy(), Vec2{12, 32} * 1.5f);
}

}  // namespace
