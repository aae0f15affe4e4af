/*
 * Adds the rigid body, the five collider types and the wheel collider to a TypeRegistry, each
 * under a string equal to its class name, one call per type.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace eng {

void register_physics_components(TypeRegistry& registry) {
  registry.add<Rigidbody>("Rigidbody");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
  registry.add<TerrainCollider>("TerrainCollider");
  registry.add<WheelCollider>("WheelCollider");
}

}  // namespace eng
