/*
 * Keeps an element's anchors, pivot and size in step with the local position held by Transform.
 * The link is reference_, the point in the parent's space where the anchors put the pivot: once it
 * is resolved, local position = reference_ + anchored_position. Sizes aren't stored but computed
 * by rect(), which asks up the chain of parents, while changes travel down through notify_children
 * and relayout. The reference is resolved on first need by ensure_reference.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

RectTransform::~RectTransform() = default;

void RectTransform::declare_fields(Fields<RectTransform>& f) {
  f.property("anchor_min", &RectTransform::anchor_min, &RectTransform::set_anchor_min)
      .doc("lower left anchor, normalised point of the parent's rectangle");
  f.property("anchor_max", &RectTransform::anchor_max, &RectTransform::set_anchor_max)
      .doc("upper right anchor, normalised point of the parent's rectangle");
  f.property("pivot", &RectTransform::pivot, &RectTransform::set_pivot)
      .doc("normalised point of the rectangle that sits at anchored_position");
  f.property("size_delta", &RectTransform::size_delta, &RectTransform::set_size_delta)
      .units("canvas units").doc("size beyond the anchored area (the size itself when the anchors meet)");
  f.property("anchored_position", &RectTransform::anchored_position, &RectTransform::set_anchored_position)
      .units("canvas units").doc("pivot offset from the anchors' reference point");
}

const RectTransform* RectTransform::parent_rect() const {
  const Transform* p = parent();
  // The cast runs again only when the parent pointer differs; a null result, for a parent that is
  // no RectTransform, is cached as well.
  if (p != cached_parent_) {
    cached_parent_ = p;
    cached_parent_rect_ = dynamic_cast<const RectTransform*>(p);
  }
  return cached_parent_rect_;
}

Vec2 RectTransform::parent_size() const {
  const RectTransform* p = parent_rect();
  // rect() asks for its own parent's size in turn, so this climbs to the topmost RectTransform.
  // Without such a parent the size is zero and size_delta alone decides.
  return p ? p->rect().size() : Vec2::zero();
}

Vec2 RectTransform::compute_anchor_reference() const {
  const RectTransform* p = parent_rect();
  if (!p) return Vec2::zero();
  Rect pr = p->rect();
  // Both points are in the parent's space, whose origin is the parent's pivot. For a 200 x 100
  // parent with a central pivot, anchors at (1, 1) give (100, 50); anchors at (0, 0) and (1, 1)
  // with pivot 0.5 give (0, 0).
  Vec2 amin = pr.point_at(anchor_min_);
  Vec2 amax = pr.point_at(anchor_max_);
  return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

void RectTransform::ensure_reference() const {
  if (reference_valid_) return;
  // Until resolved the reference counts as zero, so anchored_position equals the local
  // position; resolving shifts the local position and keeps anchored_position.
  auto* self = const_cast<RectTransform*>(this);
  Vec2 ref = compute_anchor_reference();
  reference_ = ref;
  // Set before the move, so anything that asks for anchored_position from here on subtracts the
  // new reference.
  reference_valid_ = true;
  if (ref != Vec2::zero()) {
    // Local position (10, 5) with reference (100, 50) becomes (110, 55), and anchored_position
    // reads (10, 5) before and after.
    Vec3 lp = local_position();
    self->set_local_position({lp.x + ref.x, lp.y + ref.y, lp.z});
  }
}

void RectTransform::awake() { ensure_reference(); }

void RectTransform::relayout(bool shift_with_reference) {
  ensure_reference();
  Vec2 ref = compute_anchor_reference();
  if (ref != reference_) {
    // Moves by the change of the reference only: from (100, 50) to (150, 50) the element goes 50
    // to the right and anchored_position holds.
    if (shift_with_reference) {
      Vec3 lp = local_position();
      set_local_position({lp.x + ref.x - reference_.x, lp.y + ref.y - reference_.y, lp.z});
    }
    reference_ = ref;
  }
  // Runs even when the reference is unchanged, because this element's size may have changed with
  // its parent or anchors.
  notify_children();
}

void RectTransform::notify_children() {
  // Recurses through relayout; a child that is no RectTransform ends the walk on its branch.
  for (Transform* c : children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->relayout(true);
}

// Assigns the reference without shifting the local position, so here anchored_position is what
// changes.
void RectTransform::on_transform_parent_changed() {
  // The transform has already placed itself (world pose kept or local values kept); only the
  // reference point is new, and the size may follow the new parent.
  reference_ = compute_anchor_reference();
  reference_valid_ = true;
  notify_children();
}

void RectTransform::set_anchor_min(Vec2 a) {
  ensure_reference();
  // An equal value stops here and spares a walk through the whole subtree.
  if (a == anchor_min_) return;
  anchor_min_ = a;
  relayout(true);
}

void RectTransform::set_anchor_max(Vec2 a) {
  ensure_reference();
  if (a == anchor_max_) return;
  anchor_max_ = a;
  relayout(true);
}

void RectTransform::set_pivot(Vec2 p) {
  ensure_reference();
  if (p == pivot_) return;
  // The pivot is the origin of rect(), in which the children's anchors are measured, so they have
  // to be placed again too.
  pivot_ = p;
  relayout(true);
}

Vec2 RectTransform::anchored_position() const {
  Vec3 lp = local_position();
  // Reading doesn't resolve the reference; until then it counts as zero.
  Vec2 ref = reference_valid_ ? reference_ : Vec2::zero();
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::set_anchored_position(Vec2 p) {
  ensure_reference();
  Vec3 lp = local_position();
  set_local_position({reference_.x + p.x, reference_.y + p.y, lp.z});
}

void RectTransform::set_size_delta(Vec2 s) {
  ensure_reference();
  if (s == size_delta_) return;
  size_delta_ = s;
  // The element's own reference depends on the parent, anchors and pivot but not on size_delta_,
  // so only the children need updating.
  notify_children();
}

Vec2 RectTransform::offset_min() const {
  // The pivot's share of the size lies below and left of it. With size_delta (100, 40), pivot 0.5
  // and anchored_position (10, 0), offset_min is (-40, -20) and offset_max is (60, 20).
  return anchored_position() - Vec2::scale(size_delta_, pivot_);
}

Vec2 RectTransform::offset_max() const {
  return anchored_position() + Vec2::scale(size_delta_, Vec2::one() - pivot_);
}

void RectTransform::set_offset_min(Vec2 o) {
  // Read before size_delta_ changes, since it is derived from it. Continuing the numbers above,
  // setting the minimum to (0, 0) gives size (60, 20) and position (30, 10), and the maximum stays
  // at (60, 20).
  Vec2 omax = offset_max();
  Vec2 size = omax - o;
  Vec2 ap = o + Vec2::scale(size, pivot_);
  size_delta_ = size;
  set_anchored_position(ap);
  notify_children();
}

void RectTransform::set_offset_max(Vec2 o) {
  Vec2 omin = offset_min();
  Vec2 size = o - omin;
  Vec2 ap = omin + Vec2::scale(size, pivot_);
  size_delta_ = size;
  set_anchored_position(ap);
  // Comes last, so the children see both the new size and the new position.
  notify_children();
}

void RectTransform::set_size_with_current_anchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vec2 s = size_delta_;
  // The inverse of rect(): for a width of 150 under a parent 200 wide with anchors 0 and 1,
  // size_delta becomes 150 - 200 = -50.
  s[i] = size - parent_size()[i] * (anchor_max_[i] - anchor_min_[i]);
  set_size_delta(s);
}

Rect RectTransform::rect() const {
  Vec2 ps = parent_size();
  Vec2 size = Vec2::scale(ps, anchor_max_ - anchor_min_) + size_delta_;
  // The lower left corner lies the pivot's share of the size before the origin: width 150 with
  // pivot 0.5 starts at -75.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::get_local_corners() const {
  // Must precede local_position(), which resolving may shift.
  ensure_reference();
  Rect r = rect();
  Vec3 lp = local_position();
  Quat q = local_rotation();
  Vec3 s = local_scale();
  std::array<Vec2, 4> c = {Vec2{r.x, r.y}, Vec2{r.x, r.y_max()}, Vec2{r.x_max(), r.y_max()}, Vec2{r.x_max(), r.y}};
  std::array<Vec3, 4> out;
  // Scale first, then rotation, then translation; with uneven scale another order would skew the
  // result.
  for (int i = 0; i < 4; ++i) out[i] = lp + q * Vec3(c[i].x * s.x, c[i].y * s.y, 0);
  return out;
}

std::array<Vec3, 4> RectTransform::get_world_corners() const {
  // Resolving can move the element, so the matrix is fetched afterwards.
  ensure_reference();
  Rect r = rect();
  const Mat4& m = local_to_world();
  return {m.transform_point({r.x, r.y, 0}), m.transform_point({r.x, r.y_max(), 0}),
          m.transform_point({r.x_max(), r.y_max(), 0}), m.transform_point({r.x_max(), r.y, 0})};
}

bool RectTransform::screen_to_local(Vec2 screen, Vec2& local) const {
  ensure_reference();
  // Screen-space canvases are seen straight along z: solve the plane's x and y for the point.
  const Mat4& m = local_to_world();
  float ax = m.m[0], ay = m.m[1];  // local x axis in world
  float bx = m.m[4], by = m.m[5];  // local y axis in world
  float det = ax * by - bx * ay;
  // The axes are parallel or have no length, as with a scale of zero; local is left unwritten.
  if (std::fabs(det) < 1e-12f) return false;
  float dx = screen.x - m.m[12], dy = screen.y - m.m[13];
  // Cramer's rule for the two axes. With scale 2, no rotation and origin (100, 50), screen point
  // (140, 90) has dx = dy = 40 and det = 4, which gives (20, 20).
  local = {(dx * by - bx * dy) / det, (ax * dy - dx * ay) / det};
  return true;
}

bool RectTransform::contains_screen_point(Vec2 screen) const {
  Vec2 local;
  // The test runs in local space, so rotated and scaled elements are hit by their true shape; &&
  // skips it when local was not set.
  return screen_to_local(screen, local) && rect().contains(local);
}

}  // namespace eng
