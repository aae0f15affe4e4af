/*
 * Lets keys or a pad drive the menu: a direction moves a focus between widgets, submit activates
 * the focused one, and a frame marks it. Each update handles directions first, then submit, then
 * mouse motion, then drops a focus that is no longer reachable, and places the frame last so that
 * it shows the result of all these steps. Mouse motion clears keyboardMode_, which hides the frame
 * but keeps focused_, so the next key can show it again at the same widget.
 */
#include "game/menu/menu_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace {

// The named inputs (assets/input/bindings.json).
constexpr char kUp[] = "UIUp", kDown[] = "UIDown", kLeft[] = "UILeft", kRight[] = "UIRight", kSubmit[] = "Submit";
constexpr char kStickX[] = "UIStickX", kStickY[] = "UIStickY";
constexpr float kStickThreshold = 0.6f;
constexpr float kSliderStep = 0.1f;         // of the slider's range
constexpr float kAcrossWeight = 2.0f;       // sideways distance counts double when choosing the next widget

// The walk starts at `go` itself, so a hit on a widget's own graphic counts as well as one on a
// child such as its label.
bool Ancestor(const eng::GameObject& maybe, const eng::GameObject& go) {
  for (const eng::Transform* t = &go.transform(); t; t = t->parent())
    if (&t->game_object() == &maybe) return true;
  return false;
}

}  // namespace

eng::Rect ScreenRectOf(const eng::GameObject& go) {
  const auto* rt = dynamic_cast<const eng::RectTransform*>(&go.transform());
  if (!rt) return {};
  const auto c = rt->get_world_corners();
  // Taking the minimum and maximum over all corners gives the upright bounding box even when the
  // widget is rotated or mirrored.
  eng::Vec2 lo{c[0].x, c[0].y}, hi = lo;
  for (const eng::Vec3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return eng::Rect::from_min_max(lo, hi);
}

bool ReachableAt(eng::Scene& scene, const eng::GameObject& go, eng::Vec2 point) {
  const eng::Graphic* hit = scene.system<eng::UiSystem>().raycast(point);
  return hit && Ancestor(go, hit->game_object());
}

void MenuNavigator::declare_fields(eng::Fields<MenuNavigator>& f) {
  f.add("focusFrame", &MenuNavigator::focusFrame);
  f.add("margin", &MenuNavigator::margin).range(0, 100).units("canvas units");
  f.add("repeatDelay", &MenuNavigator::repeatDelay).range(0.05, 5).units("s");
  f.add("repeatPeriod", &MenuNavigator::repeatPeriod).range(0.02, 5).units("s");
}

// Only the centre is probed: a widget covered at its edges still counts, one covered at its centre
// does not. The size test keeps collapsed widgets out before the raycast.
bool MenuNavigator::Reachable(eng::Selectable& s) const {
  if (!s.is_active_and_enabled() || !s.is_interactable()) return false;
  const eng::Rect r = ScreenRectOf(s.game_object());
  if (r.width <= 0 || r.height <= 0) return false;
  return ReachableAt(scene(), s.game_object(), r.center());
}

std::vector<eng::Selectable*> MenuNavigator::Candidates() const {
  std::vector<eng::Selectable*> out;
  for (eng::Selectable* s : scene().find_objects_of_type<eng::Selectable>())
    if (Reachable(*s)) out.push_back(s);
  return out;
}

// One call does one thing: picks a first focus, shows the frame again, steps a slider, or moves
// the focus. A zero direction, which update passes for submit, can only do the first two.
void MenuNavigator::Move(eng::Vec2 direction) {
  const bool frameWasShown = keyboardMode_;
  keyboardMode_ = true;
  const std::vector<eng::Selectable*> all = Candidates();
  if (all.empty()) {
    focused_.reset();
    return;
  }
  eng::Selectable* current = focused_.get();
  const bool valid = current && std::find(all.begin(), all.end(), current) != all.end();
  if (!valid) {
    // No focus yet (or it went away): the widget nearest the top left.
    eng::Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (eng::Selectable* s : all) {
      const eng::Rect r = ScreenRectOf(s->game_object());
      // The lowest score wins and height counts double. A widget at x 100 with its top at 700
      // scores -1300 and beats one at x 50 with its top at 600, which scores -1150.
      const float score = r.x - 2 * r.y_max();
      if (score < bestScore) bestScore = score, best = s;
    }
    focused_ = best;
    return;
  }
  if (!frameWasShown) return;  // the first key after the mouse shows where the focus is
  // A focused slider takes left and right for its value, a tenth of its range per step, so only up
  // and down move the focus off it.
  if (auto* slider = dynamic_cast<eng::Slider*>(current); slider && direction.x != 0) {
    const float step = (slider->max_value() - slider->min_value()) * kSliderStep;
    slider->set_value(slider->value() + (direction.x > 0 ? step : -step));
    return;
  }
  const eng::Vec2 from = ScreenRectOf(current->game_object()).center();
  eng::Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (eng::Selectable* s : all) {
    if (s == current) continue;
    const eng::Vec2 d = ScreenRectOf(s->game_object()).center() - from;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;  // not in that direction
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // For a right key, a widget 100 to the right and 40 up scores 100 + 2 * 40 = 180, so one 150
    // straight to the right wins with 150.
    const float score = along + kAcrossWeight * across;
    if (score < bestScore) bestScore = score, best = s;
  }
  // With nothing in that direction the focus stays where it is; it does not wrap round.
  if (best) focused_ = best;
}

void MenuNavigator::Submit() {
  eng::Selectable* s = focused_.get();
  // The focus was last checked in an earlier update or by Move, so the widget is tested again
  // before its handlers run.
  if (!s || !s->is_active_and_enabled() || !s->is_interactable()) return;
  if (auto* button = dynamic_cast<eng::Button*>(s)) {
    // All three events are raised in the order of a real click, so handlers bound to any of them
    // respond. Other kinds of widget ignore submit.
    button->on_press.invoke();
    button->on_release.invoke();
    button->on_click.invoke();
  } else if (auto* toggle = dynamic_cast<eng::Toggle*>(s)) {
    toggle->set_is_on(!toggle->is_on());
  }
}

// Keys win over the stick, and up, down, left, right is their order when several are held. The
// stick gives its stronger axis, so (0.7, 0.65) means right; a tie goes sideways.
std::optional<eng::Vec2> MenuNavigator::Held() const {
  const eng::Input& in = eng::input();
  // A tap shorter than a frame goes down and up between two frames: it counts as held once.
  auto held = [&in](const char* name) { return in.button(name) || in.button_down(name); };
  if (held(kUp)) return eng::Vec2{0, 1};
  if (held(kDown)) return eng::Vec2{0, -1};
  if (held(kLeft)) return eng::Vec2{-1, 0};
  if (held(kRight)) return eng::Vec2{1, 0};
  const float x = in.axis_raw(kStickX), y = in.axis_raw(kStickY);
  if (std::fabs(x) < kStickThreshold && std::fabs(y) < kStickThreshold) return std::nullopt;
  if (std::fabs(x) >= std::fabs(y)) return eng::Vec2{x > 0 ? 1.0f : -1.0f, 0};
  return eng::Vec2{0, y > 0 ? 1.0f : -1.0f};
}

void MenuNavigator::update() {
  const eng::Input& in = eng::input();
  // Unscaled time keeps the repeat running at the same pace when the game's time scale changes.
  const float dt = scene().time().unscaled_frame_delta;
  const std::optional<eng::Vec2> held = Held();
  if (held) {
    // Changing direction without letting go counts as a new press: it moves at once and the delay
    // starts over.
    const bool fresh = !heldDir_ || heldDir_->x != held->x || heldDir_->y != held->y;
    if (fresh) {
      heldFor_ = 0;
      nextRepeat_ = repeatDelay;
      Move(*held);
    } else {
      heldFor_ += dt;
      if (heldFor_ >= nextRepeat_) {
        // Adding the period to the planned time, not to heldFor_, keeps frame length from
        // stretching the rhythm. With a delay of 0.5 and a period of 0.1, repeats fall due at 0.5,
        // 0.6 and 0.7, at most one per frame.
        nextRepeat_ += repeatPeriod;
        Move(*held);
      }
    }
  }
  heldDir_ = held;
  if (in.button_down(kSubmit)) {
    // After mouse use the first submit only shows or picks the focus, so nothing is pressed while
    // the frame is hidden.
    if (focused_ && keyboardMode_) Submit();
    else Move({0, 0});
  }
  const eng::Vec2 mouse = in.mouse_delta();
  if (mouse.x != 0 || mouse.y != 0) keyboardMode_ = false;
  // A focused widget that went away or was covered (a dialog came up over it) loses the focus,
  // so Return cannot press it; the next key finds a widget on top.
  if (eng::Selectable* s = focused_.get(); s && !Reachable(*s)) focused_.reset();
  ShowFrame();
}

void MenuNavigator::ShowFrame() {
  eng::RectTransform* frame = focusFrame.get();
  if (!frame) return;
  eng::Selectable* s = focused_.get();
  const bool shown = keyboardMode_ && s && s->is_active_and_enabled();
  frame->game_object().set_active(shown);
  if (!shown) return;
  const eng::Canvas* canvas = frame->game_object().get_component_in_parent<eng::Canvas>();
  // A missing canvas or a scale of zero falls back to 1, which keeps the divisions below valid.
  const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
  const eng::Rect r = ScreenRectOf(s->game_object());
  const eng::Rect parent = frame->parent() ? ScreenRectOf(frame->parent()->game_object()) : eng::Rect{};
  // With both anchors at the parent's lower left corner, the position is measured from there and
  // the size delta is the full size. At scale 2, a centre 300 from the parent's left edge becomes
  // 150, and a width of 200 with a margin of 8 becomes 100 + 16 = 116.
  frame->set_anchor_min({0, 0});
  frame->set_anchor_max({0, 0});
  frame->set_pivot({0.5f, 0.5f});
  frame->set_anchored_position((r.center() - parent.min()) * (1 / scale));
  frame->set_size_delta(r.size() * (1 / scale) + eng::Vec2{2 * margin, 2 * margin});
}
