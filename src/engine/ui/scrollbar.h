#pragma once
// A scroll bar: a handle of `size` (a fraction of the track) at `value` (0..1) along the track.
// Dragging the handle moves the value; pressing the track beside it pages toward the pointer.
// With number_of_steps above 1 the value snaps to that many positions.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"
#include "engine/ui/slider.h"

namespace eng {

class Scrollbar : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> handle_rect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Signal<float> on_value_changed;

  float value() const { return value_; }
  void set_value(float v) { set(v, true); }
  void set_value_without_notify(float v) { set(v, false); }
  float size() const { return size_; }
  void set_size(float s);
  int number_of_steps() const { return steps_; }
  void set_number_of_steps(int n);

  void on_initialize_potential_drag(const PointerEvent& e) override {}
  bool uses_drag_threshold() const override { return false; }
  void on_drag(const PointerEvent& e) override;

  static void declare_fields(Fields<Scrollbar>& f);

 protected:
  void on_enable() override;
  void press_began(const PointerEvent& e) override;

 private:
  void set(float v, bool notify);
  void update_visuals();
  RectTransform* track() const;
  bool track_point(Vec2 screen, float& along) const;  // 0..1 along the track, in value order
  int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  bool dragging_handle_ = false;
  float grab_offset_ = 0;  // fraction of the track between the pointer and the handle's start
};

}  // namespace eng
