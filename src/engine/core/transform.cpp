/*
 * Stores each pose relative to the parent and derives world values on demand. Setters convert
 * world input to local values and mark the transform and its subtree dirty; the next world read
 * refreshes the cached matrix and rotation, parents first. Parent pointers and child lists mirror
 * each other, so re-parenting updates both sides.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

Transform::~Transform() = default;

void Transform::mark_dirty() {
  ++version_;
  ++change_count_;
  if (watched_) ++watched_change_count_;
  if (dirty_) return;  // a dirty transform's descendants are all dirty already
  dirty_ = true;
  for (Transform* c : children_) c->mark_dirty();
}

// Asking the parent for its matrix refreshes it first, up to the root. A clean transform therefore
// has only clean ancestors, which is what lets mark_dirty stop at a dirty one.
void Transform::refresh() const {
  if (!dirty_) return;
  Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
  if (parent_) {
    local_to_world_ = parent_->local_to_world() * local;
    world_rotation_ = (parent_->rotation() * local_rotation_).normalized();
  } else {
    local_to_world_ = local;
    world_rotation_ = local_rotation_;
  }
  dirty_ = false;
}

const Mat4& Transform::local_to_world() const {
  refresh();
  return local_to_world_;
}

Vec3 Transform::position() const {
  // A root's local values are its world values, so no refresh is needed and the dirty flag may
  // stay set.
  if (!parent_) return local_position_;
  return local_to_world().get_translation();
}

Quat Transform::rotation() const {
  if (!parent_) return local_rotation_;
  refresh();
  return world_rotation_;
}

// Multiplies scales axis by axis up the chain and ignores rotations between levels: parent (2, 1,
// 1) and local (3, 1, 1) give (6, 1, 1).
Vec3 Transform::lossy_scale() const {
  if (!parent_) return local_scale_;
  return Vec3::scale(parent_->lossy_scale(), local_scale_);
}

void Transform::set_position(Vec3 p) {
  set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

void Transform::set_rotation(Quat r) {
  set_local_rotation(parent_ ? Quat::inverse(parent_->rotation()) * r : r);
}

// Writes both values before a single mark_dirty, so the subtree is walked once and the version
// rises by one.
void Transform::set_position_and_rotation(Vec3 p, Quat r) {
  if (parent_) {
    local_position_ = parent_->inverse_transform_point(p);
    local_rotation_ = (Quat::inverse(parent_->rotation()) * r).normalized();
  } else {
    local_position_ = p;
    local_rotation_ = r.normalized();
  }
  mark_dirty();
}

void Transform::set_local_position(Vec3 p) {
  local_position_ = p;
  mark_dirty();
}

void Transform::set_local_rotation(Quat r) {
  local_rotation_ = r.normalized();
  mark_dirty();
}

void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  mark_dirty();
}

Vec3 Transform::inverse_transform_point(Vec3 p) const {
  // Invert rotation and scale explicitly: cheaper and more exact than a general inverse.
  Vec3 local = Quat::inverse(rotation()) * (p - position());
  Vec3 s = lossy_scale();
  // An axis with zero scale cannot be inverted and yields 0 instead of dividing by zero.
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

Vec3 Transform::inverse_transform_vector(Vec3 v) const {
  Vec3 local = Quat::inverse(rotation()) * v;
  Vec3 s = lossy_scale();
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void Transform::translate(Vec3 t, Space space) {
  // In Self space the offset is turned by the rotation but not scaled, so its length is in world
  // units.
  set_position(position() + (space == Space::Self ? transform_direction(t) : t));
}

void Transform::rotate(Vec3 euler_deg, Space space) {
  Quat q = Quat::euler(euler_deg);
  // Multiplying on the right turns about the object's own axes; the World branch multiplies on the
  // left to turn about world axes.
  if (space == Space::Self) set_local_rotation(local_rotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float angle_deg, Space space) {
  if (space == Space::Self) set_local_rotation(local_rotation_ * Quat::angle_axis(angle_deg, axis));
  else set_rotation(Quat::angle_axis(angle_deg, axis) * rotation());
}

// Swings the offset from the point and turns the object by the same angle. With point (1, 0, 0),
// position (3, 0, 0) and 180 degrees about y, the offset (2, 0, 0) becomes (-2, 0, 0) and the
// position (-1, 0, 0).
void Transform::rotate_around(Vec3 point, Vec3 axis, float angle_deg) {
  Quat q = Quat::angle_axis(angle_deg, axis);
  set_position_and_rotation(point + q * (position() - point), q * rotation());
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
  Vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (d.sqr_magnitude() < 1e-12f) return;
  set_rotation(Quat::look_rotation(d, world_up));
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->is_child_of(*this)) return;  // would make a cycle
  // The world pose must be read before the links change, because it is computed through the old
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (world_position_stays) {
    if (parent_) {
      local_position_ = parent_->inverse_transform_point(wp);
      local_rotation_ = (Quat::inverse(parent_->rotation()) * wr).normalized();
      Vec3 ps = parent_->lossy_scale();
      // A world scale of 6 under a parent scale of 2 becomes a local 3; where the parent's scale
      // is 0, the world value is kept as the local one.
      local_scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      local_position_ = wp;
      local_rotation_ = wr;
      local_scale_ = ws;
    }
  }
  dirty_ = false;  // force the children to be marked too
  mark_dirty();
  game_object().hierarchy_changed();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Consumes one name per pass: "Body/WingL" looks for Body among the children, then WingL among
// Body's. Empty parts and "." are skipped, so an empty path returns this transform. The first
// child with a matching name is taken, without trying later namesakes if the rest of the path
// fails.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->game_object().name == name) {
        next = c;
        break;
      }
    }
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::is_child_of(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

size_t Transform::sibling_index() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::set_sibling_index(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Larger
  // values are clamped to the end.
  sib.insert(sib.begin() + static_cast<long>(std::min(index, sib.size())), this);
}

}  // namespace eng
