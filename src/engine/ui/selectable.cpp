/*
 * Tracks which pointers hold a widget and which are over it, and derives its state and tint from
 * those two lists. Pointer events update a list first, then call apply_tint, which picks the
 * colour and starts a fade that update() carries on. Derived widgets react through press_began and
 * press_ended, which run once for each accepted press and its release.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace eng {

void ColorBlock::declare_fields(Fields<ColorBlock>& f) {
  f.add("normal", &ColorBlock::normal);
  f.add("highlighted", &ColorBlock::highlighted);
  f.add("pressed", &ColorBlock::pressed);
  f.add("disabled", &ColorBlock::disabled);
  f.add("color_multiplier", &ColorBlock::color_multiplier).range(0, 5);
  f.add("fade_duration", &ColorBlock::fade_duration).range(0, 10).units("s");
}

bool Selectable::is_interactable() const {
  return interactable_ && CanvasGroup::interactable_in_parents(game_object());
}

SelectionState Selectable::state() const {
  if (!is_interactable()) return SelectionState::Disabled;
  // Pressed shows only while the pressing pointer is over the widget, as players expect.
  for (int64_t id : held_)
    if (std::find(inside_.begin(), inside_.end(), id) != inside_.end()) return SelectionState::Pressed;
  if (!inside_.empty()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::awake() {
  // A graphic assigned beforehand is kept; otherwise the one on this object is used.
  if (!target_graphic) target_graphic = game_object().get_component<Graphic>();
}

void Selectable::on_enable() { apply_tint(true); }

void Selectable::on_disable() {
  // A widget hidden while held lets go, so a hidden fire button does not keep firing.
  std::vector<int64_t> held = std::move(held_);
  // Cleared explicitly because a moved-from vector has no guaranteed content. Both lists are empty
  // before press_ended runs, so code called from it no longer sees the widget as pressed.
  held_.clear();
  inside_.clear();
  for (int64_t id : held) {
    // These releases carry only the pointer's id; the other fields keep their defaults.
    PointerEvent e;
    e.pointer_id = id;
    press_ended(e);
  }
  apply_tint(true);
}

void Selectable::on_pointer_down(const PointerEvent& e) {
  if (!is_interactable()) return;
  // A repeated press by the same pointer is ignored, so each id is held once and one release is
  // enough.
  if (std::find(held_.begin(), held_.end(), e.pointer_id) != held_.end()) return;
  held_.push_back(e.pointer_id);
  apply_tint(false);
  press_began(e);
}

void Selectable::on_pointer_up(const PointerEvent& e) {
  auto it = std::find(held_.begin(), held_.end(), e.pointer_id);
  // Only a press that was accepted can end. Interactability is not checked, so a widget disabled
  // while held still gets its release.
  if (it == held_.end()) return;
  held_.erase(it);
  apply_tint(false);
  press_ended(e);
}

void Selectable::on_pointer_enter(const PointerEvent& e) {
  if (std::find(inside_.begin(), inside_.end(), e.pointer_id) == inside_.end()) inside_.push_back(e.pointer_id);
  apply_tint(false);
}

void Selectable::on_pointer_exit(const PointerEvent& e) {
  std::erase(inside_, e.pointer_id);
  apply_tint(false);
}

void Selectable::apply_tint(bool instant) {
  Graphic* g = target_graphic.get();
  if (!g) return;
  Color to = Color::white();
  if (transition == Transition::ColorTint) {
    switch (state()) {
      case SelectionState::Normal: to = colors.normal; break;
      case SelectionState::Highlighted: to = colors.highlighted; break;
      case SelectionState::Pressed: to = colors.pressed; break;
      case SelectionState::Disabled: to = colors.disabled; break;
    }
    to = to * colors.color_multiplier;
  }
  if (instant || colors.fade_duration <= 0) {
    g->set_tint(to);
    tint_to_ = to;
    fade_left_ = 0;
    return;
  }
  // update() calls this every frame; without this return the fade would start over each time and
  // not finish.
  if (to == tint_to_) return;  // already there or on the way
  // Starts from the tint shown now, so a fade interrupted halfway turns around without a jump.
  tint_from_ = g->tint();
  tint_to_ = to;
  fade_left_ = colors.fade_duration;
}

void Selectable::update() {
  // Interactability can change from outside (the field, a canvas group): follow it.
  apply_tint(false);
  Graphic* g = target_graphic.get();
  if (!g || fade_left_ <= 0) return;
  fade_left_ -= scene().time().unscaled_frame_delta;
  // With a duration of 0.1 and 0.025 left, t is 0.75. The division is not by zero, because
  // apply_tint has just cleared fade_left_ if the duration is zero or less.
  float t = 1.0f - std::max(fade_left_, 0.0f) / colors.fade_duration;
  g->set_tint(fade_left_ <= 0 ? tint_to_ : Color::lerp(tint_from_, tint_to_, t));
}

}  // namespace eng
