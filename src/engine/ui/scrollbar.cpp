/*
 * Maps a value and a handle size to the handle's anchors, and pointer positions back to a value.
 * Every value change goes through set(), which cleans the number, moves the handle and signals if
 * asked. A press decides between grabbing the handle and paging; later drags act only on a grabbed
 * handle, using the offset stored at the press.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

namespace eng {

void Scrollbar::declare_fields(Fields<Scrollbar>& f) {
  Selectable::declare_fields(f);
  f.add("handle_rect", &Scrollbar::handle_rect);
  f.add("direction", &Scrollbar::direction).range(0, 3);
  f.property("size", &Scrollbar::size, &Scrollbar::set_size);
  f.property("number_of_steps", &Scrollbar::number_of_steps, &Scrollbar::set_number_of_steps);
  // Setting the value through this property does not signal listeners.
  f.property("value", &Scrollbar::value, &Scrollbar::set_value_without_notify);
}

void Scrollbar::set(float v, bool notify) {
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, 0.0f, 1.0f);
  // Positions include both ends, so n steps have n - 1 intervals: with 5 steps, 0.6 becomes
  // round(2.4) / 4 = 0.5.
  if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  bool changed = v != value_;
  value_ = v;
  update_visuals();
  if (changed && notify) on_value_changed.invoke(value_);
}

void Scrollbar::set_size(float s) {
  size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  update_visuals();
}

void Scrollbar::set_number_of_steps(int n) {
  steps_ = std::max(0, n);
  set(value_, true);
}

void Scrollbar::on_enable() {
  Selectable::on_enable();
  update_visuals();
}

void Scrollbar::update_visuals() {
  RectTransform* h = handle_rect.get();
  if (!h) return;
  int a = axis();
  // The handle travels only over the part of the track it does not cover: value 0.5 and size 0.2
  // put it at 0.4 to 0.6. Reversed, value 0 starts at 0.8.
  float start = value_ * (1 - size_);
  if (reversed()) start = 1 - size_ - start;
  Vec2 amin = h->anchor_min(), amax = h->anchor_max();
  amin[a] = start;
  amax[a] = start + size_;
  h->set_anchor_min(amin);
  h->set_anchor_max(amax);
}

RectTransform* Scrollbar::track() const {
  if (RectTransform* h = handle_rect.get())
    if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
  return dynamic_cast<RectTransform*>(&transform());
}

bool Scrollbar::track_point(Vec2 screen, float& along) const {
  RectTransform* t = track();
  Vec2 local;
  if (!t || !t->screen_to_local(screen, local)) return false;
  Rect r = t->rect();
  float size = r.size()[axis()];
  if (size <= 0) return false;
  along = (local[axis()] - r.min()[axis()]) / size;
  if (reversed()) along = 1 - along;
  return true;
}

void Scrollbar::press_began(const PointerEvent& e) {
  float at;
  dragging_handle_ = false;
  if (!track_point(e.position, at)) return;
  // track_point already counts in value order, so reversed bars need no special case here.
  float start = value_ * (1 - size_);
  if (at >= start && at <= start + size_) {
    dragging_handle_ = true;
    grab_offset_ = at - start;
    return;
  }
  // Beside the handle: one page toward the pointer.
  float page = steps_ > 1 ? 1.0f / static_cast<float>(steps_ - 1) : std::max(size_, 0.1f);
  // With steps a page is one step, since a smaller move could round back to the same position.
  // set() clamps the result at the ends.
  set_value(value_ + (at < start ? -page : page));
}

void Scrollbar::on_drag(const PointerEvent& e) {
  if (!is_interactable() || !is_pressed() || !dragging_handle_) return;
  float at;
  if (!track_point(e.position, at)) return;
  float room = 1 - size_;
  // A handle that fills the track has nowhere to go, and the division below would be by zero.
  if (room <= 0) return;
  // Example: the pointer at 0.7 with a grab offset of 0.1 and a size of 0.2 gives 0.6 / 0.8 =
  // 0.75.
  set_value((at - grab_offset_) / room);
}

}  // namespace eng
