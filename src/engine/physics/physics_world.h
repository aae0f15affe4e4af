#pragma once
// The physics world of a scene: a SceneSystem over one Bullet dynamics world
// (scene.system<PhysicsWorld>()). A scene load drops it and the next use builds a fresh one,
// which takes over the bodies of objects kept through the load.
//
// Each fixed step: pending changes are applied (new or changed colliders and bodies, moved
// transforms), then per body the step's forces, wheel forces, gravity, drag and the angular
// speed limit; Bullet advances exactly one internal step; poses go back to the transforms.
// dispatch_events then tells behaviours about contacts and triggers (see behaviour.h):
//  - collisions: on_collision_enter/stay/exit on the body's object (or the static collider's
//    object) of both sides, once per pair of sides and step however many colliders or
//    manifolds touch. relative_velocity is this side's velocity minus the other's (centres of
//    mass, static = 0), taken before the solver acted on the step; contact normals point
//    toward the receiving side, so the speed into the surface is -dot(relative_velocity,
//    normal). Exit comes when the pair separates, or at once when a side is disabled or
//    destroyed.
//  - triggers: on_trigger_enter/exit(other collider) for each pair of sides where a trigger is
//    involved, to the touching collider's object and to its body's object (once if they are the
//    same), on both sides. Exit as for collisions; none is raised while a whole scene is torn
//    down.
//
// Queries sync pending changes first, so they see objects created or moved in the same step.
// Determinism: one Bullet step per fixed step, single-threaded, and every loop runs in the
// order the bodies and colliders were registered; the same scene built in the same order and
// stepped with the same inputs repeats bit for bit.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics_settings.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;       // the collider met
  Rigidbody* rigidbody = nullptr;     // its body, if it belongs to one
  Transform* transform = nullptr;     // the body's transform, else the collider's
  GameObject* game_object = nullptr;  // the collider's object
};

struct PhysicsStats {
  size_t simulated_bodies = 0;   // in Bullet
  size_t integrated_bodies = 0;  // moved by the world itself (no collider)
  size_t static_colliders = 0;
  size_t wheels = 0;
  size_t touching_pairs = 0;
  int64_t steps = 0;
};

namespace detail {
struct WorldState;
}

class PhysicsWorld final : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void fixed_step(float dt) override;
  void dispatch_events() override;

  // The first solid collider along the ray whose layer is in layer_mask (of the collider met,
  // so compound children on other layers let the ray through). Triggers are never hit, nor
  // colliders that contain the origin. direction need not be unit length; a zero one hits
  // nothing.
  bool raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask, RaycastHit& hit);
  bool raycast(Vec3 origin, Vec3 direction, float max_distance = kMaxRayDistance, uint32_t layer_mask = kAllLayers);
  // Every collider along the ray (the nearest point of each), nearest first.
  std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = kMaxRayDistance,
                                      uint32_t layer_mask = kAllLayers);
  // Colliders on layers in layer_mask that the sphere touches, in registration order.
  std::vector<Collider*> overlap_sphere(Vec3 center, float radius, uint32_t layer_mask = kAllLayers,
                                        bool include_triggers = false);

  // Applies pending changes now (queries and steps do it themselves).
  void sync();
  PhysicsStats stats() const;
  Scene& scene() const;

  // Rays longer than this are cut to it.
  static constexpr float kMaxRayDistance = 1.0e6f;

  detail::WorldState& state() { return *s_; }

 private:
  std::unique_ptr<detail::WorldState> s_;
};

// Registers Rigidbody, the colliders and WheelCollider with their content fields.
void register_physics_components(TypeRegistry& registry);

}  // namespace eng
