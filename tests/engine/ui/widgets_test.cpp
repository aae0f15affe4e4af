// Sliders, scroll views and toggles driven by scripted pointers and frames.
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "pointer_script.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Adds a frame clock and scripted fingers to the canvas. A test moves the fingers, runs frames
// where time matters, then reads the widgets back.
class Widgets : public eng::test::UiFixture {
 protected:
  // Scale 1: canvas units are pixels; the canvas centre is (640, 360).
  RectTransform& stretch(const char* name, GameObject* parent) {
    // Anchors on the parent's two opposite corners with no extra size make the element cover its
    // parent exactly and follow it when it is resized.
    RectTransform& rt = rect(make(name, parent));
    rt.set_anchor_min({0, 0});
    rt.set_anchor_max({1, 1});
    rt.set_size_delta({0, 0});
    return rt;
  }
  // Steps the scene by a fixed 20 ms, so frames(50) is one second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.time().unscaled_frame_delta = 0.02f;
      scene.time().frame_delta = 0.02f;
      scene.run_update();
      scene.run_late_update();
    }
  }
  eng::test::Fingers fingers{ui};
};

class Sliders : public Widgets {
 protected:
  // A 200-wide slider centred on the screen: x 540 .. 740 is its track.
  Slider* slider(SliderDirection dir = SliderDirection::LeftToRight) {
    // Vertical sliders swap the sides of the box, so the track is 200 long either way; upright it
    // runs from y 260 to 460.
    bool vertical = dir == SliderDirection::BottomToTop || dir == SliderDirection::TopToBottom;
    GameObject& go = box("Throttle", nullptr, {0.5f, 0.5f}, {0, 0}, vertical ? Vec2{20, 200} : Vec2{200, 20});
    go.add_component<Image>();
    Slider* s = go.add_component<Slider>();
    s->direction = dir;
    // Each call overwrites fill and handle, so they belong to the slider built last, while heard
    // collects from every slider in the test.
    fill = &stretch("Fill", &go);
    fill->game_object().add_component<Image>();
    RectTransform& area = stretch("Handle Area", &go);
    handle = &rect(box("Handle", &area.game_object(), {0, 0}, {0, 0}, {20, 20}));
    if (!vertical) handle->set_anchor_max({0, 1});
    handle->game_object().add_component<Image>();
    s->fill_rect = fill;
    s->handle_rect = handle;
    s->on_value_changed.add_listener([this](float v) { heard.push_back(v); });
    // The silent setter leaves heard empty, so a test counts only its own changes.
    s->set_value_without_notify(0);
    return s;
  }
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;
};

// The track starts at 540 and is 200 long: 590 gives 50 / 200 = 0.25, 690 gives 150 / 200 = 0.75,
// and 900 lies beyond 740 and is cut to 1. Lifting the finger reports nothing, hence three values
// heard.
TEST_F(Sliders, PressJumpsAndDragFollowsThePointer) {
  Slider* s = slider();
  fingers.down(1, {590, 360});
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f) << "pressing the track jumps there";
  fingers.move(1, {690, 365});
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f) << "dragging follows from the first pixel";
  fingers.move(1, {900, 360});
  EXPECT_FLOAT_EQ(s->value(), 1.0f) << "held at the end";
  fingers.up(1);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[1], 0.75f, 1e-4f);
  // The fill reaches the value and the handle sits on it.
  EXPECT_FLOAT_EQ(fill->anchor_max().x, 1.0f);
  EXPECT_FLOAT_EQ(handle->anchor_min().x, 1.0f);
  s->set_value(0.5f);
  EXPECT_NEAR(handle->get_world_corners()[0].x + 10, 640, 1e-3f);
  EXPECT_NEAR(fill->get_world_corners()[2].x, 640, 1e-3f);
}

TEST_F(Sliders, GrabbingTheHandleKeepsItsOffset) {
  Slider* s = slider();
  s->set_value_without_notify(0.5f);  // handle centred at x 640
  // 6 to the right of the handle's centre. That offset is kept while dragging, so the finger at
  // 666 puts the centre at 660, and (660 - 540) / 200 = 0.6.
  fingers.down(1, {646, 360});
  EXPECT_FLOAT_EQ(s->value(), 0.5f) << "no jump when the handle is grabbed off-centre";
  fingers.move(1, {666, 360});
  EXPECT_NEAR(s->value(), 0.6f, 1e-4f);
}

TEST_F(Sliders, DirectionsRangesAndWholeNumbers) {
  struct Case {
    SliderDirection dir;
    Vec2 press;
    float expected;  // normalised
  };
  // Both presses lie 50 units into the track, from the left or, as y grows upward, from the
  // bottom. The reversed directions measure from the other end and read 0.75.
  const Case cases[] = {
      {SliderDirection::LeftToRight, {590, 360}, 0.25f},
      {SliderDirection::RightToLeft, {590, 360}, 0.75f},
      {SliderDirection::BottomToTop, {640, 310}, 0.25f},
      {SliderDirection::TopToBottom, {640, 310}, 0.75f},
  };
  for (const Case& c : cases) {
    Slider* s = slider(c.dir);
    fingers.down(1, c.press);
    fingers.up(1);
    EXPECT_NEAR(s->normalized_value(), c.expected, 1e-4f) << static_cast<int>(c.dir);
    // All sliders share one spot; the finished one is switched off so that it cannot take the next
    // one's press.
    s->game_object().set_active(false);
  }
  Slider* s = slider();
  s->set_min_value(0);
  s->set_max_value(10);
  s->set_whole_numbers(true);
  heard.clear();
  // 0.33 of a 0 to 10 range is 3.3 and rounds to 3; the move to 0.34 gives 3.4, again 3, so the
  // second position is not reported.
  fingers.down(1, {540 + 200 * 0.33f, 360});
  EXPECT_FLOAT_EQ(s->value(), 3.0f);
  fingers.move(1, {540 + 200 * 0.34f, 360});
  EXPECT_EQ(heard.size(), 1u) << "no news while the whole number stays";
  fingers.up(1);
  // Held to the maximum of 10 and reported, the second entry in heard; the silent setter after it
  // adds none.
  s->set_value(42);
  EXPECT_FLOAT_EQ(s->value(), 10.0f);
  s->set_value_without_notify(2);
  EXPECT_EQ(heard.size(), 2u);
  s->set_interactable(false);
  fingers.down(1, {740, 360});
  EXPECT_FLOAT_EQ(s->value(), 2.0f) << "a locked slider ignores the pointer";
}

class Scrolling : public Widgets {
 protected:
  // A horizontal list: a 400-wide view with 1200-wide content starting at its left edge.
  void SetUp() override {
    GameObject& view = box("Scroll", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 100});
    view.add_component<Image>();
    view.add_component<RectMask>();
    scroll = view.add_component<ScrollRect>();
    scroll->vertical = false;
    content = &rect(make("Content", &view));
    content->set_anchor_min({0, 0});
    content->set_anchor_max({0, 1});
    // With pivot and anchors on the left, anchored x is how far the content's left edge stands
    // from the view's: 0 at the start, -800 at the end, since 1200 - 400 = 800 can scroll.
    content->set_pivot({0, 0.5f});
    content->set_size_delta({1200, 0});
    content->set_anchored_position({0, 0});
    scroll->content = content;
    scroll->on_value_changed.add_listener([this](Vec2 p) { last_heard = p; ++heard; });
    frames(1);
  }
  float x() const { return content->anchored_position().x; }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  // A position no test sets, so a missing notification cannot pass for a real one.
  Vec2 last_heard{-9, -9};
  int heard = 0;
};

TEST_F(Scrolling, NormalisedPositionMapsTheContentOntoTheView) {
  struct Case {
    float position;
    float content_x;
  };
  for (Case c : {Case{1, -800}, Case{0.5f, -400}, Case{0, 0}, Case{0.25f, -200}}) {
    scroll->set_horizontal_normalized_position(c.position);
    EXPECT_NEAR(x(), c.content_x, 1e-3f) << c.position;
    EXPECT_NEAR(scroll->horizontal_normalized_position(), c.position, 1e-5f);
    EXPECT_NEAR(last_heard.x, c.position, 1e-5f);
  }
  // Past the start (the store pages begin at -2) an elastic view slides back.
  scroll->set_horizontal_normalized_position(-2);
  EXPECT_NEAR(x(), 1600, 1e-3f);
  EXPECT_NEAR(scroll->horizontal_normalized_position(), -2, 1e-4f);
  frames(10);
  EXPECT_GT(x(), 0.0f);
  EXPECT_LT(x(), 1600.0f);
  frames(100);
  EXPECT_NEAR(x(), 0, 0.5f);
  EXPECT_EQ(scroll->velocity(), Vec2::zero());
  // Content narrower than the view rests at its pivot's side.
  content->set_size_delta({300, 0});
  // 300 in a 400 view leaves nothing to scroll, so a position of 1 is not kept and reads back as
  // 0.
  scroll->set_horizontal_normalized_position(1);
  EXPECT_NEAR(x(), 0, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->horizontal_normalized_position(), 0.0f);
}

TEST_F(Scrolling, AFlingCarriesOnAndSlowsByTheDecelerationRate) {
  fingers.down(1, {700, 360});
  for (int i = 0; i < 5; ++i) {
    fingers.move(1, {700.0f - 20.0f * static_cast<float>(i + 1), 360});
    frames(1);
  }
  fingers.up(1);
  float v0 = scroll->velocity().x;
  EXPECT_LT(v0, -500) << "20 units per 20 ms frame is a fast flick";
  float x0 = x();
  frames(1);
  EXPECT_LT(x(), x0) << "the list keeps moving after the finger lifts";
  float v1 = scroll->velocity().x;
  // Speed is multiplied by 0.135 per second, so a 0.02 s frame leaves 0.135^0.02, about 96 %, and
  // 50 frames leave 13.5 %.
  EXPECT_NEAR(v1, v0 * std::pow(0.135f, 0.02f), 1e-2f);
  frames(50);  // one second later
  EXPECT_NEAR(scroll->velocity().x, v1 * std::pow(0.135f, 1.0f), 1.0f);
  // A touch catches it.
  fingers.down(2, {640, 360});
  // Checked before any frame runs: the press itself stops the list.
  EXPECT_EQ(scroll->velocity(), Vec2::zero());
  fingers.up(2);
  // Without inertia the list stops with the finger.
  scroll->inertia = false;
  fingers.down(3, {640, 360});
  fingers.drag(3, {560, 360}, 4);
  fingers.up(3);
  frames(1);
  EXPECT_EQ(scroll->velocity(), Vec2::zero());
}

TEST_F(Scrolling, PastTheEndsItStretchesOrHolds) {
  fingers.down(1, {640, 360});
  fingers.drag(1, {840, 360}, 4);  // pull right at the start
  float stretched = x();
  EXPECT_GT(stretched, 0.0f);
  EXPECT_LT(stretched, 150.0f) << "the rubber band gives less than the finger moved";
  fingers.up(1);
  frames(60);
  EXPECT_NEAR(x(), 0, 0.5f) << "and springs back";

  scroll->movement_type = MovementType::Clamped;
  fingers.down(1, {640, 360});
  fingers.drag(1, {840, 360}, 4);
  EXPECT_NEAR(x(), 0.0f, 1e-3f);
  // The finger goes on from 840 to -400, further than the 800 that can scroll, so the content
  // stops at its end.
  fingers.drag(1, {-400, 360}, 4);
  EXPECT_NEAR(x(), -800, 1e-3f);
  fingers.up(1);

  scroll->movement_type = MovementType::Unrestricted;
  // Half a range past the end, x -1200, where an elastic view would slide back.
  scroll->set_horizontal_normalized_position(1.5f);
  frames(20);
  EXPECT_NEAR(scroll->horizontal_normalized_position(), 1.5f, 1e-4f) << "unrestricted views stay where put";
}

TEST_F(Scrolling, AScrollbarFollowsAndDrives) {
  GameObject& bar_go = box("Bar", nullptr, {0.5f, 0.5f}, {0, -100}, {400, 20});
  bar_go.add_component<Image>();
  Scrollbar* bar = bar_go.add_component<Scrollbar>();
  RectTransform& area = stretch("Sliding Area", &bar_go);
  RectTransform& handle = stretch("Handle", &area.game_object());
  handle.game_object().add_component<Image>();
  bar->handle_rect = &handle;
  scroll->horizontal_scrollbar = bar;
  scroll->set_enabled(false);
  scroll->set_enabled(true);  // binds the bar
  scroll->set_horizontal_normalized_position(0.5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  // The handle's share is view over content, 400 / 1200.
  EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-4f);
  bar->set_value(1);
  EXPECT_NEAR(x(), -800, 1e-3f);
  // Dragging the handle (a third of the 400 track, at its right end) back by 100 units.
  float handle_mid = (handle.get_world_corners()[0].x + handle.get_world_corners()[2].x) / 2;
  fingers.down(1, {handle_mid, 260});
  fingers.move(1, {handle_mid - 100, 260});
  // The handle leaves 400 * 2/3 = 266.7 units of travel, so 100 units back is 0.375 and the value
  // falls from 1 to 0.625.
  EXPECT_NEAR(bar->value(), 1 - 100 / (400 * (2 / 3.0f)), 1e-3f);
  EXPECT_NEAR(scroll->horizontal_normalized_position(), bar->value(), 1e-4f);
  fingers.up(1);
  // Pressing the track beside the handle pages toward the press.
  fingers.down(1, {445, 260});
  fingers.up(1);
  // At 0.625 the handle's left edge was near x 607, so 445 was bare track. One page is the
  // handle's size: 0.625 - 0.333 = 0.292.
  EXPECT_NEAR(bar->value(), 1 - 100 / (400 * (2 / 3.0f)) - bar->size(), 1e-3f);
}

class Toggles : public Widgets {
 protected:
  Toggle* toggle(const char* name, Vec2 pos, ToggleGroup* group) {
    GameObject& go = box(name, nullptr, {0.5f, 0.5f}, pos, {80, 40});
    go.add_component<Image>();
    GameObject& mark = box("Checkmark", &go, {0.5f, 0.5f}, {0, 0}, {20, 20});
    Image* check = mark.add_component<Image>();
    // The mark lies over the middle of the toggle, where click() taps; as no raycast target it
    // lets the tap reach the toggle's own image.
    check->raycast_target = false;
    Toggle* t = go.add_component<Toggle>();
    t->graphic = check;
    t->group = group;
    // Keeps only the name pointer, so callers must pass a string that outlives the toggle, such as
    // a literal.
    t->on_value_changed.add_listener([this, name](bool on) { log += std::string(name) + (on ? "+" : "-") + " "; });
    return t;
  }
  void click(Toggle* t) { fingers.tap_in_one_frame(1, t->transform().position().xy()); }
  std::string log;
};

TEST_F(Toggles, AGroupKeepsExactlyOneOnUnlessItMaySwitchOff) {
  GameObject& tabs = make("Tabs", canvas_object);
  ToggleGroup* group = tabs.add_component<ToggleGroup>();
  Toggle* a = toggle("a", {-200, 0}, group);
  Toggle* b = toggle("b", {0, 0}, group);
  Toggle* c = toggle("c", {200, 0}, group);
  frames(1);
  EXPECT_TRUE(a->is_on()) << "a group that needs one starts with the first on";
  EXPECT_EQ(log, "a+ ");
  log.clear();
  click(b);
  // The group reports the old toggle going off before the new one coming on.
  EXPECT_EQ(log, "a- b+ ");
  EXPECT_EQ(group->active_toggles(), std::vector<Toggle*>{b});
  log.clear();
  click(b);
  EXPECT_TRUE(b->is_on()) << "clicking the one that is on keeps it on";
  b->set_is_on(false);
  EXPECT_TRUE(b->is_on()) << "nor can code switch the last one off";
  EXPECT_EQ(log, "");
  c->set_is_on(true);
  EXPECT_EQ(log, "b- c+ ");
  EXPECT_TRUE(c->graphic->enabled());
  EXPECT_FALSE(b->graphic->enabled()) << "the check mark follows";
  log.clear();
  group->allow_switch_off = true;
  click(c);
  EXPECT_EQ(log, "c- ");
  EXPECT_FALSE(group->any_toggles_on());
  // Switched on silently, so the second "c-" can only come from the group's call.
  c->set_is_on_without_notify(true);
  group->set_all_toggles_off();
  EXPECT_EQ(log, "c- c- ");
}

TEST_F(Toggles, ALoneToggleFlipsAndALockedOneDoesNot) {
  Toggle* t = toggle("t", {0, 0}, nullptr);
  click(t);
  click(t);
  click(t);
  EXPECT_EQ(log, "t+ t- t+ ");
  t->set_interactable(false);
  click(t);
  EXPECT_TRUE(t->is_on());
  // Moving a toggle to another group takes effect at once.
  GameObject& g = make("Group", canvas_object);
  ToggleGroup* group = g.add_component<ToggleGroup>();
  Toggle* other = toggle("o", {200, 0}, group);
  other->set_is_on(true);
  t->set_interactable(true);
  t->group = group;
  // Cleared after t joins the group, so only the effect of set_is_on is compared.
  log.clear();
  t->set_is_on(true);
  EXPECT_FALSE(other->is_on());
  EXPECT_EQ(log, "o- ");  // t was on already: only the other one changed
}

}  // namespace
