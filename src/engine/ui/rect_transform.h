#pragma once
// The transform of an interface element: a rectangle placed relative to its parent's rectangle.
//
// Anchors are normalised points of the parent's rectangle (0, 0 lower left, 1, 1 upper right).
// With both anchors equal the element keeps a fixed size (size_delta) at a fixed offset
// (anchored_position) from that point; with anchors apart it stretches with the parent, and
// size_delta is how much larger than the anchored area it is. The pivot is the normalised point
// of the element's own rectangle that sits at anchored_position, and about which it rotates and
// scales. Offsets are the distances of the element's lower left and upper right corners from
// the corresponding anchors, the form layout tables use.
//
// Units are canvas units; a screen-space canvas maps them to window pixels (its scale), so world
// space for interface objects is window pixels with the origin at the lower left, y up.
// The local position (Transform) is the pivot's place in the parent's rectangle space and stays
// consistent with anchored_position: moving an element with set_local_position works too.
#include <array>

#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/ui/rect.h"

namespace eng {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  ~RectTransform() override;

  Vec2 anchor_min() const { return anchor_min_; }
  void set_anchor_min(Vec2 a);
  Vec2 anchor_max() const { return anchor_max_; }
  void set_anchor_max(Vec2 a);
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 p);
  // Changing anchors or pivot keeps anchored_position and size_delta, so the rectangle moves.

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 p);
  Vec2 size_delta() const { return size_delta_; }
  void set_size_delta(Vec2 s);
  Vec2 offset_min() const;
  void set_offset_min(Vec2 o);  // keeps offset_max
  Vec2 offset_max() const;
  void set_offset_max(Vec2 o);  // keeps offset_min
  // Sets the rectangle's size along one axis to `size` whatever the anchors (size_delta adapts).
  void set_size_with_current_anchors(Axis axis, float size);

  // The rectangle in this element's own space: the pivot is the origin.
  Rect rect() const;
  // Corners in the parent's space and in world space (window pixels on a screen-space canvas):
  // lower left, upper left, upper right, lower right.
  std::array<Vec3, 4> get_local_corners() const;
  std::array<Vec3, 4> get_world_corners() const;

  // The point of this element's plane under a screen point, in its own space (pivot origin).
  // False when the plane is seen edge-on.
  bool screen_to_local(Vec2 screen, Vec2& local) const;
  bool contains_screen_point(Vec2 screen) const;

  // Content fields (positions in canvas units).
  static void declare_fields(Fields<RectTransform>& f);

 protected:
  void awake() override;
  void on_transform_parent_changed() override;

 private:
  // Where the anchors put the pivot in the parent's space; anchored_position is measured from it.
  Vec2 compute_anchor_reference() const;
  const RectTransform* parent_rect() const;
  Vec2 parent_size() const;
  void ensure_reference() const;
  // Recomputes the rectangle after a change of this element; tells the children if its size or
  // pivot moved their anchors.
  void relayout(bool shift_with_reference);
  void notify_children();

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100.0f, 100.0f};
  mutable Vec2 reference_;
  mutable bool reference_valid_ = false;
  mutable const Transform* cached_parent_ = nullptr;  // parent_rect() looked at this parent
  mutable const RectTransform* cached_parent_rect_ = nullptr;
};

}  // namespace eng
