#pragma once
// A scroll view: content larger than its viewport, dragged by the pointer, flung with inertia
// and pulled back inside by elasticity (or held inside when clamped). Game code may read and
// set the normalised position (0 at the left and bottom, 1 at the right and top) and the
// velocity (canvas units per second) at any time; values outside 0..1 put the content past
// its ends, and an elastic view then slides it back. Motion runs on real time, so a paused
// game still scrolls its menus. The content must be a child of the viewport.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"  // reference fields
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/signal.h"

namespace eng {

class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Behaviour, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movement_type = MovementType::Elastic;
  float elasticity = 0.1f;          // seconds to settle back inside, roughly
  bool inertia = true;
  float deceleration_rate = 0.135f; // share of the speed left after one second
  Ref<Scrollbar> horizontal_scrollbar;
  Ref<Scrollbar> vertical_scrollbar;
  Signal<Vec2> on_value_changed;    // the normalised position, whenever the content moved

  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 v) { velocity_ = v; }
  void stop_movement() { velocity_ = Vec2::zero(); }
  bool dragging() const { return dragging_; }

  Vec2 normalized_position() const { return {horizontal_normalized_position(), vertical_normalized_position()}; }
  void set_normalized_position(Vec2 p);
  float horizontal_normalized_position() const { return normalized(0); }
  void set_horizontal_normalized_position(float v) { set_normalized(0, v); }
  float vertical_normalized_position() const { return normalized(1); }
  void set_vertical_normalized_position(float v) { set_normalized(1, v); }

  void on_initialize_potential_drag(const PointerEvent& e) override;
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;

  static void declare_fields(Fields<ScrollRect>& f);

 protected:
  void on_enable() override;
  void on_disable() override;
  void late_update() override;

 private:
  RectTransform* view() const;
  // Content and view bounds in the viewport's space; content smaller than the view is
  // treated as view-sized around its pivot, so it rests at its pivot's side.
  bool bounds(Rect& content_bounds, Rect& view_bounds) const;
  // How far the content (moved by delta) must move to be back inside.
  Vec2 calculate_offset(Vec2 delta) const;
  float normalized(int axis) const;
  void set_normalized(int axis, float v);
  void set_content_position(Vec2 p);
  void content_moved();

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointer_start_;
  Vec2 content_start_;
  Vec2 previous_position_;
  bool has_previous_ = false;
  int listen_h_ = 0, listen_v_ = 0;
  bool updating_bars_ = false;
};

}  // namespace eng
