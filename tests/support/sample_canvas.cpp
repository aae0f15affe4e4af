/*
 * Builds one screen of widgets in a scene and wires them to their read-outs. Builder makes the
 * nodes and attaches graphics, and build_sample_canvas calls it from the top bar down to the
 * head-up markers, keeping the widgets a caller needs in SampleCanvas. SampleLogic sits on the
 * root object and turns clicks and slider values into label text and ring fill. The wiring comes
 * last, because it needs the finished widgets.
 */
#include "support/sample_canvas.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace sample {

using namespace eng;

namespace {

const Color kPanel{0.06f, 0.09f, 0.14f, 0.86f};
const Color kAccent{0.16f, 0.52f, 0.96f, 1};
const Color kAmber{1.0f, 0.66f, 0.12f, 1};

// A local helper that holds nothing but the scene. The references and pointers it returns belong
// to objects created in that scene, so they stay usable after the builder is gone.
class Builder {
 public:
  explicit Builder(Scene& s) : scene_(s) {}

  // The base of the other placement helpers. A null parent makes a root object. Anchors and pivot
  // are set before the offsets, which are measured from the anchors.
  RectTransform& node(const char* name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 omin, Vec2 omax) {
    // The object is created with a RectTransform as its transform, which is what makes the cast on
    // the next line valid.
    GameObject& go = scene_.create_object(std::make_unique<RectTransform>(), name, parent ? &parent->transform() : nullptr);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.set_anchor_min(amin);
    rt.set_anchor_max(amax);
    rt.set_pivot(pivot);
    rt.set_offset_min(omin);
    rt.set_offset_max(omax);
    return rt;
  }
  // A fixed-size element placed by its pivot relative to an anchor point.
  RectTransform& at(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    // Both anchors are the same point, so the rectangle has no stretch and the size delta is its
    // whole size. The zero offsets are placeholders that the next two calls replace.
    RectTransform& rt = node(name, parent, anchor, anchor, pivot, {0, 0}, {0, 0});
    rt.set_size_delta(size);
    rt.set_anchored_position(pos);
    return rt;
  }
  // Stretches over the whole parent. A positive inset shrinks the rectangle on every side and a
  // negative one grows it: -40 in a 220 unit parent gives 300 units.
  RectTransform& fill(const char* name, GameObject* parent, float inset = 0) {
    return node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {inset, inset}, {-inset, -inset});
  }
  Image* image(RectTransform& rt, const char* sprite, Color c, ImageType type = ImageType::Simple) {
    Image* img = rt.game_object().add_component<Image>();
    img->sprite = SpriteLibrary::global().find(sprite);
    img->color = c;
    img->type = type;
    return img;
  }
  Text* text(RectTransform& rt, const char* s, float size, TextAnchor align, Color c = Color::white()) {
    Text* t = rt.game_object().add_component<Text>();
    t->text = s;
    t->font_size = size;
    t->alignment = align;
    t->color = c;
    return t;
  }

 private:
  Scene& scene_;
};

// Keeps the sample's read-outs in step with its widgets.
class SampleLogic : public Behaviour {
 public:
  // Filled in at the end of build_sample_canvas; the handlers skip a read-out that is unset.
  Ref<Text> status, percent;
  Ref<Image> ring;
  int clicks = 0;
  void clicked() {
    ++clicks;
    // Only a count of 1 drops the plural: "Pressed 1 time", then "Pressed 2 times". The count of 0
    // is written by hand where the label is built.
    if (status) status->text = fmt::format("Pressed <b>{}</b> time{}", clicks, clicks == 1 ? "" : "s");
  }
  // Expects v from 0 to 1. Adding 0.5 before the cast rounds to the nearest percent: 0.65 becomes
  // 65.5 and shows as 65.
  void throttle(float v) {
    if (ring) ring->fill_amount = v;
    if (percent) percent->text = fmt::format("<b>{}</b><size=20>%</size>", static_cast<int>(v * 100 + 0.5f));
  }
};

}  // namespace

SampleCanvas build_sample_canvas(Scene& scene) {
  Builder b(scene);
  SampleCanvas out;
  RectTransform& root = b.node("Sample Canvas", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  out.root = &root.game_object();
  Canvas* canvas = root.game_object().add_component<Canvas>();
  // The fixed sizes and offsets below are laid out for this 1280 x 720 reference.
  canvas->reference_resolution = {1280, 720};
  canvas->match_width_or_height = 1;
  SampleLogic* logic = root.game_object().add_component<SampleLogic>();
  GameObject* r = out.root;

  // Top bar: title and counters.
  RectTransform& bar = b.node("Top Bar", r, {0, 1}, {1, 1}, {0.5f, 1}, {0, -64}, {0, 0});
  // Both anchors lie on the top edge, so the offsets -64 and 0 make a strip 64 units high at full
  // width.
  b.image(bar, "white", {0.03f, 0.05f, 0.08f, 0.82f});
  // Title and counters cover the same rectangle; only their left and right alignment keeps them
  // apart.
  b.text(b.node("Title", &bar.game_object(), {0, 0}, {1, 1}, {0, 0.5f}, {28, 0}, {-28, 0}),
         "<b>PROPWASH</b>  <size=18><color=#9FB3C8>interface sample</color></size>", 30, TextAnchor::MiddleLeft);
  b.text(b.node("Counters", &bar.game_object(), {0, 0}, {1, 1}, {1, 0.5f}, {28, 0}, {-28, 0}),
         "<color=#FFD24A>\u25CF</color> 12,500    <color=#7FE3FF>\u25C6</color> 36    "
         "<color=brown><size=30>18</size></color>/200",
         24, TextAnchor::MiddleRight);

  // Mission panel: markup in several scripts.
  RectTransform& panel = b.node("Mission Panel", r, {0, 0}, {0, 1}, {0, 0.5f}, {28, 120}, {560, -92});
  // Anchored to the left edge over the full height: 532 units wide, 120 clear at the bottom and 92
  // at the top, which is the 64 unit bar plus a gap of 28.
  b.image(panel, "rounded_rect", kPanel, ImageType::Sliced);
  b.text(b.node("Heading", &panel.game_object(), {0, 1}, {1, 1}, {0.5f, 1}, {24, -64}, {-24, -18}),
         "Mission <b>3</b> <color=#FFFFFFC0>\u00B7 Harbour Run</color>", 30, TextAnchor::MiddleLeft);
  // The bottom inset of 130 clears the launch button, whose top is at 40 + 64 = 104. The top inset
  // of 76 starts 12 units below the heading.
  b.text(b.node("Body", &panel.game_object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 130}, {-24, -76}),
         "Destroy the <color=red>enemy convoy</color> before it reaches the <i>harbour</i>. "
         "Reward <b><color=#FFD24A>2,400</color></b> funds.\n"
         "<size=24>\u4EFB\u52A1\uFF1A\u6467\u6BC1\u654C\u65B9\u8F66\u961F</size>\n"
         "<size=24>\u4F5C\u6226\uFF1A\u6575\u306E\u8F38\u9001\u968A\u3092\u6483\u7834\u305B\u3088</size>\n"
         "<size=24>\uC784\uBB34: \uC801 \uC218\uC1A1\uB300\uB97C \uACA9\uD30C\uD558\uB77C</size>",
         22, TextAnchor::UpperLeft, {0.92f, 0.95f, 1, 1})
      ->line_spacing = 1.15f;

  RectTransform& btn = b.at("Launch Button", &panel.game_object(), {0, 0}, {0, 0}, {24, 40}, {230, 64});
  Image* btn_img = b.image(btn, "rounded_rect", kAccent, ImageType::Sliced);
  out.button = btn.game_object().add_component<Button>();
  out.button->target_graphic = btn_img;
  b.text(b.fill("Label", &btn.game_object()), "<b>LAUNCH</b>", 26, TextAnchor::MiddleCenter);
  // Pivoted at its left middle: y = 72 is the button's mid-height (40 + 32), and x = 274 is 20
  // units past its right edge (24 + 230).
  out.status = b.text(b.at("Status", &panel.game_object(), {0, 0}, {0, 0.5f}, {274, 72}, {240, 40}),
                      "Pressed <b>0</b> times", 22, TextAnchor::MiddleLeft, {0.8f, 0.86f, 0.95f, 1});

  // Throttle ring, slider and tabs on the right.
  RectTransform& gauge = b.at("Gauge", r, {1, 0.5f}, {0.5f, 0.5f}, {-230, 130}, {220, 220});
  b.image(b.fill("Glow", &gauge.game_object(), -40), "glow", {kAmber.r, kAmber.g, kAmber.b, 0.25f});
  // Same sprite and rectangle as the filled ring, so the part not yet filled still shows as a
  // faint circle.
  b.image(b.fill("Track", &gauge.game_object()), "ring", {1, 1, 1, 0.15f});
  out.ring = b.image(b.fill("Ring", &gauge.game_object()), "ring", kAmber, ImageType::Filled);
  out.ring->fill_method = FillMethod::Radial360;
  out.ring->fill_origin = 2;
  out.ring->fill_clockwise = true;
  out.percent = b.text(b.fill("Percent", &gauge.game_object()), "", 52, TextAnchor::MiddleCenter);

  RectTransform& sl = b.at("Throttle", r, {1, 0.5f}, {0.5f, 0.5f}, {-230, -20}, {320, 24});
  b.image(sl, "rounded_rect", {0, 0, 0, 0.55f}, ImageType::Sliced)->pixels_per_unit_multiplier = 2;
  RectTransform& fill_area = b.fill("Fill Area", &sl.game_object(), 3);
  RectTransform& fill = b.fill("Fill", &fill_area.game_object());
  b.image(fill, "rounded_rect", kAmber, ImageType::Sliced)->pixels_per_unit_multiplier = 2.5f;
  // Inset by 14 at each end, which leaves the handle an area of 320 - 28 = 292 units.
  RectTransform& handle_area = b.node("Handle Area", &sl.game_object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {14, 0}, {-14, 0});
  RectTransform& handle = b.at("Handle", &handle_area.game_object(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  Image* knob = b.image(handle, "circle", Color::white());
  out.slider = sl.game_object().add_component<Slider>();
  // Both rectangles must be assigned before the starting value is set at the end of this function.
  out.slider->fill_rect = &fill;
  out.slider->handle_rect = &handle;
  out.slider->target_graphic = knob;
  b.text(b.at("Throttle Label", r, {1, 0.5f}, {0.5f, 0.5f}, {-230, -54}, {320, 30}), "Throttle", 20,
         TextAnchor::MiddleCenter, {0.8f, 0.86f, 0.95f, 1});

  RectTransform& tabs = b.at("Tabs", r, {1, 0.5f}, {0.5f, 0.5f}, {-230, -112}, {320, 48});
  ToggleGroup* group = tabs.game_object().add_component<ToggleGroup>();
  const char* names[2] = {"Tilt", "Touch"};
  // A step of 164 with tabs 156 wide leaves a gap of 8, and the second tab ends at 164 + 156 =
  // 320, the width of the row.
  for (int i = 0; i < 2; ++i) {
    RectTransform& tab = b.at(names[i], &tabs.game_object(), {0, 0.5f}, {0, 0.5f}, {i * 164.0f, 0}, {156, 48});
    b.image(tab, "rounded_rect", {1, 1, 1, 0.12f}, ImageType::Sliced);
    RectTransform& on = b.fill("On", &tab.game_object());
    Image* on_img = b.image(on, "rounded_rect", kAccent, ImageType::Sliced);
    // The highlight covers the whole tab, so it must not take the presses meant for the tab
    // beneath it.
    on_img->raycast_target = false;
    b.text(b.fill("Label", &tab.game_object()), names[i], 22, TextAnchor::MiddleCenter);
    Toggle* t = tab.game_object().add_component<Toggle>();
    t->graphic = on_img;
    t->group = group;
    out.tabs[i] = t;
  }
  // Done after the loop, when both tabs belong to the group, so the group can take part in the
  // change.
  out.tabs[1]->set_is_on(true);

  // A horizontal list of cards.
  RectTransform& view = b.node("List", r, {0, 0}, {1, 0}, {0.5f, 0}, {588, 24}, {-28, 200});
  b.image(view, "rounded_rect", {0, 0, 0, 0.35f}, ImageType::Sliced);
  // The content is wider than the view, so cards beyond its edges have to be clipped.
  view.game_object().add_component<RectMask>();
  out.list = view.game_object().add_component<ScrollRect>();
  // The content is stretched to the view's height, so there is nothing to scroll vertically.
  out.list->vertical = false;
  RectTransform& content = b.node("Content", &view.game_object(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {8 * 150 + 16, 0});
  out.list->content = &content;
  const char* planes[8] = {"Trainer", "Fighter", "Seaplane", "Bomber", "Interceptor", "Dive bomber", "Torpedo", "Ace"};
  // Cards start at 16 and repeat every 150 units, 138 wide with a gap of 12. The last ends at 16 +
  // 1050 + 138 = 1204, inside the content's width of 1216. A ninth card would need a wider
  // content.
  for (int i = 0; i < 8; ++i) {
    RectTransform& card = b.node(planes[i], &content.game_object(), {0, 0}, {0, 1}, {0, 0.5f},
                                 {16.0f + i * 150.0f, 14}, {16.0f + i * 150.0f + 138, -14});
    b.image(card, "rounded_rect", i == 1 ? Color{0.2f, 0.3f, 0.45f, 0.95f} : Color{0.12f, 0.16f, 0.22f, 0.95f},
            ImageType::Sliced);
    // The formatted string is a temporary that lives until the call ends; text() copies it into
    // the component before then.
    b.text(b.fill("Name", &card.game_object(), 10),
           fmt::format("<size=34><b>{}</b></size>\n{}", i + 1, planes[i]).c_str(), 18, TextAnchor::MiddleCenter);
  }

  // Head-up display markers: an off-screen arrow and a target frame with its health bars.
  RectTransform& arrow = b.at("Arrow", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 300}, {44, 44});
  b.image(arrow, "arrow", {1, 0.25f, 0.25f, 0.66f});
  arrow.set_local_euler_angles({0, 0, -30});
  RectTransform& marker = b.at("Marker", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 190}, {64, 64});
  b.image(marker, "frame", {1, 0.25f, 0.25f, 0.66f}, ImageType::Sliced);
  // Hangs from its top edge 8 units below the frame and is as wide as the frame.
  RectTransform& hp = b.at("Health", &marker.game_object(), {0.5f, 0}, {0.5f, 1}, {0, -8}, {64, 6});
  Image* hp_bar = b.image(hp, "white", {0.25f, 1, 0.25f, 0.8f}, ImageType::Filled);
  hp_bar->fill_method = FillMethod::Horizontal;
  hp_bar->fill_amount = 0.7f;

  logic->status = out.status;
  logic->percent = out.percent;
  logic->ring = out.ring;
  // The listeners hold a plain pointer to logic, which lives on the root above both widgets.
  // Removing that component alone would leave them dangling.
  out.button->on_click.add_listener([logic] { logic->clicked(); });
  out.slider->on_value_changed.add_listener([logic](float v) { logic->throttle(v); });
  // Set last, with the listeners and read-outs in place, so the change can pass through
  // throttle(). The percent label was built empty and gets its first text, 65%, that way.
  out.slider->set_value(0.65f);
  return out;
}

}  // namespace sample
