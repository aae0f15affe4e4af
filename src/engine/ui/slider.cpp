/*
 * Maps pointer positions along a track to a value between two limits, and maps that value back to
 * anchors on the fill and handle. A press or drag becomes a 0 to 1 fraction in follow_pointer,
 * then passes through set, which clamps, stores, lays out and notifies. A press on the handle
 * records the grab offset that later drags subtract.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace eng {

void Slider::declare_fields(Fields<Slider>& f) {
  Selectable::declare_fields(f);
  f.add("fill_rect", &Slider::fill_rect);
  f.add("handle_rect", &Slider::handle_rect);
  f.add("direction", &Slider::direction).range(0, 3).doc("0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom");
  f.property("min_value", &Slider::min_value, &Slider::set_min_value);
  f.property("max_value", &Slider::max_value, &Slider::set_max_value);
  f.property("whole_numbers", &Slider::whole_numbers, &Slider::set_whole_numbers);
  f.property("value", &Slider::value, &Slider::set_value_without_notify);
}

// The limits may come in either order. Non-finite input becomes the lower limit first, because
// std::clamp would let NaN through.
float Slider::clamp_value(float v) const {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::set_min_value(float v) {
  min_ = v;
  set(value_, true);
  update_visuals();
}

void Slider::set_max_value(float v) {
  max_ = v;
  set(value_, true);
  update_visuals();
}

void Slider::set_whole_numbers(bool on) {
  whole_ = on;
  set(value_, true);
}

void Slider::set(float v, bool notify) {
  float c = clamp_value(v);
  bool changed = c != value_;
  // Stored and laid out before listeners run, so one that reads value() sees the new number.
  value_ = c;
  update_visuals();
  if (changed && notify) on_value_changed.invoke(value_);
}

float Slider::normalized_value() const {
  // Equal limits would divide by zero. Swapped limits still work: min 10, max 0 and value 2 give
  // 0.8.
  if (min_ == max_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) { set_value(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::on_enable() {
  Selectable::on_enable();
  update_visuals();
}

void Slider::update() {
  Selectable::update();
  update_visuals();
}

// Changes anchors on the slider's own axis only. At 0.25 a reversed fill spans 0.75 to 1, a
// forward one 0 to 0.25.
void Slider::update_visuals() {
  float t = normalized_value();
  int a = axis();
  if (RectTransform* fill = fill_rect.get()) {
    Vec2 amin = fill->anchor_min(), amax = fill->anchor_max();
    if (reversed()) {
      amin[a] = 1 - t;
      amax[a] = 1;
    } else {
      amin[a] = 0;
      amax[a] = t;
    }
    fill->set_anchor_min(amin);
    fill->set_anchor_max(amax);
  }
  if (RectTransform* handle = handle_rect.get()) {
    Vec2 amin = handle->anchor_min(), amax = handle->anchor_max();
    amin[a] = amax[a] = reversed() ? 1 - t : t;
    handle->set_anchor_min(amin);
    handle->set_anchor_max(amax);
  }
}

// Anchors are fractions of the parent's rectangle, so pointer positions are measured against the
// parent of the handle, or else of the fill.
RectTransform* Slider::track() const {
  if (RectTransform* h = handle_rect.get())
    if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
  if (RectTransform* f = fill_rect.get())
    if (auto* p = dynamic_cast<RectTransform*>(f->parent())) return p;
  return dynamic_cast<RectTransform*>(&transform());
}

void Slider::follow_pointer(Vec2 screen) {
  RectTransform* t = track();
  Vec2 local;
  if (!t || !t->screen_to_local(screen, local)) return;
  Rect r = t->rect();
  int a = axis();
  float size = r.size()[a];
  if (size <= 0) return;
  // With a track starting at -100, size 200, pointer at 50 and offset 10, n is (50 - 10 + 100) /
  // 200 = 0.7.
  float n = (local[a] - grab_offset_ - r.min()[a]) / size;
  set_normalized_value(reversed() ? 1 - n : n);
}

void Slider::press_began(const PointerEvent& e) {
  grab_offset_ = 0;
  RectTransform* h = handle_rect.get();
  RectTransform* t = track();
  if (h && t && h->contains_screen_point(e.position)) {
    // Keep where on the handle it was grabbed: no jump on the first move.
    Vec2 pointer, centre;
    auto c = h->get_world_corners();
    Vec2 mid{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    if (t->screen_to_local(e.position, pointer) && t->screen_to_local(mid, centre))
      grab_offset_ = pointer[axis()] - centre[axis()];
    // A press on the handle leaves the value alone; only a later drag moves it.
    return;
  }
  follow_pointer(e.position);
}

void Slider::on_drag(const PointerEvent& e) {
  if (!is_interactable() || !is_pressed()) return;
  follow_pointer(e.position);
}

}  // namespace eng
