#pragma once
// Small physics scenes shared by tests and benchmarks: ground, boxes, compound bodies, a wheeled
// cart, a height-field terrain, cheap projectiles. Every builder returns what a test usually
// wants to look at; objects are created in a fixed order so runs repeat exactly.
#include <functional>

#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace eng::test {

// Registers the physics components and puts the process-wide settings back to their defaults.
void reset_physics();

// Runs n fixed steps (behaviours, physics, contact callbacks, destroys).
void step(Scene& scene, int n = 1);

// A static box collider (the ground when its top face is at y = 0: center (0, -0.5, 0)).
BoxCollider& static_box(Scene& scene, Vec3 center, Vec3 size, int layer = 0, const char* name = "Box");
// A flat ground slab, top face at y = top.
BoxCollider& ground(Scene& scene, float top = 0.0f, int layer = 9, float half_width = 500.0f);

// A dynamic body with one box or sphere collider on its own object.
Rigidbody& box_body(Scene& scene, Vec3 position, Vec3 size, float mass, const char* name = "BoxBody");
Rigidbody& sphere_body(Scene& scene, Vec3 position, float radius, float mass, const char* name = "Ball");

// A body of `boxes` box colliders on child objects laid out along x (a crude airframe):
// a 4 x 1 x 1 fuselage, then 3 x 0.2 x 1 wings left and right, then a tail block.
Rigidbody& compound_body(Scene& scene, Vec3 position, int boxes, float mass, const char* name = "Compound");

// A 2 x 0.5 x 4 box cart with four wheels at its corners (children on `wheel_layer`).
struct Cart {
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {nullptr, nullptr, nullptr, nullptr};
};
Cart cart(Scene& scene, Vec3 position, float mass = 1000.0f, int wheel_layer = 10);

// A Terrain with a TerrainCollider: columns x columns samples over size x size metres, centred
// on `center`, heights from height(x, z) in local metres.
GameObject& terrain(Scene& scene, Vec3 center, int columns, float size, const std::function<float(float, float)>& height,
                    int layer = 9);

// A body with no collider: the world moves it itself.
Rigidbody& projectile(Scene& scene, Vec3 position, Vec3 velocity, bool gravity = false, const char* name = "Shot");

}  // namespace eng::test
