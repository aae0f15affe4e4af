#pragma once
// A value between min_value and max_value, set by pressing or dragging along the slider.
// The fill rectangle stretches from the start to the value and the handle sits at the value;
// both are laid out through their anchors, so they follow the slider's size. Grabbing the
// handle off its centre keeps that offset while dragging; pressing elsewhere jumps there.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace eng {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> fill_rect;
  Ref<RectTransform> handle_rect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Signal<float> on_value_changed;

  float min_value() const { return min_; }
  void set_min_value(float v);
  float max_value() const { return max_; }
  void set_max_value(float v);
  bool whole_numbers() const { return whole_; }
  void set_whole_numbers(bool on);

  float value() const { return value_; }
  void set_value(float v) { set(v, true); }  // clamped (and rounded for whole numbers)
  void set_value_without_notify(float v) { set(v, false); }
  float normalized_value() const;
  void set_normalized_value(float t);

  void on_initialize_potential_drag(const PointerEvent& e) override {}
  bool uses_drag_threshold() const override { return false; }
  void on_drag(const PointerEvent& e) override;

  static void declare_fields(Fields<Slider>& f);

 protected:
  void on_enable() override;
  void update() override;  // fill and handle follow even if assigned late
  void press_began(const PointerEvent& e) override;

 private:
  void set(float v, bool notify);
  float clamp_value(float v) const;
  void update_visuals();
  void follow_pointer(Vec2 screen);
  RectTransform* track() const;  // the rectangle the value maps onto
  int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  float grab_offset_ = 0;  // along the axis, track units
};

}  // namespace eng
