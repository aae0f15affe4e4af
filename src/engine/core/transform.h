#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are
// cached and recomputed lazily; every change bumps a version counter that services (the
// physics world, the renderer) compare to notice moves they did not make themselves.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mat4.h"

namespace eng {

enum class Space { Self, World };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // World space.
  Vec3 position() const;
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(Quat r);
  void set_position_and_rotation(Vec3 p, Quat r);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 e) { set_rotation(Quat::euler(e)); }
  Vec3 lossy_scale() const;

  // Relative to the parent.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p);
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat r);
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s);
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 e) { set_local_rotation(Quat::euler(e)); }

  // The object's own axes in world space.
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  // Conversions between this transform's local space and world space.
  Vec3 transform_point(Vec3 p) const { return local_to_world().transform_point(p); }
  Vec3 inverse_transform_point(Vec3 p) const;
  Vec3 transform_direction(Vec3 d) const { return rotation() * d; }  // rotation only
  Vec3 inverse_transform_direction(Vec3 d) const { return Quat::inverse(rotation()) * d; }
  Vec3 transform_vector(Vec3 v) const { return local_to_world().transform_direction(v); }  // with scale
  Vec3 inverse_transform_vector(Vec3 v) const;

  void translate(Vec3 t, Space space = Space::Self);
  void rotate(Vec3 euler_deg, Space space = Space::Self);
  void rotate(Vec3 axis, float angle_deg, Space space = Space::Self);
  void rotate_around(Vec3 point, Vec3 axis, float angle_deg);
  // Turns so that forward points at target, with the up axis as near world_up as possible.
  void look_at(Vec3 target, Vec3 world_up = Vec3::up());
  void look_at(const Transform& target, Vec3 world_up = Vec3::up()) { look_at(target.position(), world_up); }

  const Mat4& local_to_world() const;
  Mat4 world_to_local() const { return local_to_world().inverse(); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; by default the world pose is kept (the local values change).
  void set_parent(Transform* parent, bool world_position_stays = true);
  Transform* root();
  size_t child_count() const { return children_.size(); }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a slash-separated path of names ("Body/WingL/Aileron").
  Transform* find(std::string_view path) const;
  bool is_child_of(const Transform& other) const;  // true for itself too
  size_t sibling_index() const;
  void set_sibling_index(size_t index);

  uint32_t version() const { return version_; }
  // Counts every change to any transform: services that poll versions (the physics world
  // before each raycast) skip the poll when nothing moved since they last looked.
  static uint64_t change_count() { return change_count_; }
  // The same count for the transforms a service watches (set_watched; a transform stays
  // watched). A bullet moving between two raycasts then does not make the physics world poll
  // every collider again: only a watched transform (or one above it) moving does.
  void set_watched() { watched_ = true; }
  static uint64_t watched_change_count() { return watched_change_count_; }

 private:
  static inline uint64_t change_count_ = 0;
  static inline uint64_t watched_change_count_ = 0;
  friend class Scene;
  void mark_dirty();
  void refresh() const;

  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 local_to_world_;
  mutable Quat world_rotation_;
  mutable bool dirty_ = true;
  uint32_t version_ = 1;
  bool watched_ = false;
};

}  // namespace eng
