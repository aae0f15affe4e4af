/*
 * Builds targets straight from engine components. The ship, vehicle and span builders each create
 * and pose an object, give it a rigid body through one shared helper, add a box collider and the
 * target component, and return a reference to that component, which stays on its object in the
 * scene. Routes are made separately and handed over by pointer, so several targets can share one.
 */
#include "support/target_scenes.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/record/physics_layers.h"

using eng::Quat;
using eng::Vec3;

namespace target_test {

namespace {

// Returns the body so that a caller can go on to set its inertia or make it kinematic.
eng::Rigidbody& body(eng::GameObject& go, float mass, float drag, float angular_drag, bool gravity) {
  auto* rb = go.add_component<eng::Rigidbody>();
  rb->set_mass(mass);
  rb->set_drag(drag);
  rb->set_angular_drag(angular_drag);
  rb->set_use_gravity(gravity);
  return *rb;
}

template <class V>
V& vehicle(eng::Scene& scene, const char* name, Vec3 position, float heading, float speed, RouteMesh* r, Vec3 size,
           float mass) {
  eng::GameObject& go = scene.create_object(name);
  go.transform().set_position_and_rotation(position, Quat::euler(0, heading, 0));
  body(go, mass, 0.8f, 2, true);
  auto* box = go.add_component<eng::BoxCollider>();
  box->set_size(size);
  // Raises the box by half its height so its bottom sits at the object's origin: a 2.6 m high
  // truck gets its centre at 1.3.
  box->set_center({0, 0.5f * size.y, 0});
  eng::PhysicMaterial slick;
  slick.dynamic_friction = slick.static_friction = 0;
  box->set_material(slick);
  V* v = go.add_component<V>();
  v->type = TargetType::Vehicle;
  v->speed = speed;
  v->AI_mesh = r;
  return *v;
}

}  // namespace

RouteMesh& route(eng::Scene& scene, const std::vector<Vec3>& world_points) {
  RouteMesh* r = scene.create_object("Route").add_component<RouteMesh>();
  // The world point (10, 0, 50) is stored as (-10, 50, 0).
  for (Vec3 p : world_points) r->vertices.push_back({-p.x, p.z, p.y});
  return *r;
}

TargetShip& ship(eng::Scene& scene, Vec3 position, float heading, float thrust, RouteMesh* r) {
  eng::GameObject& go = scene.create_object("Ship");
  go.tag = "ShipR";
  go.transform().set_position_and_rotation(position, Quat::euler(0, heading, 0));
  eng::Rigidbody& rb = body(go, 1.0e6f, 1.2f, 1, false);
  // Per kilogram, a solid box of this hull's size would have about 842, 845 and 20, so only yaw is
  // set far lower, which lets the ship turn more readily.
  rb.set_inertia_tensor({1.0e6f * 850, 1.0e6f * 200, 1.0e6f * 25});  // pitch, yaw, roll: turns within about 160 m
  go.add_component<eng::BoxCollider>()->set_size({12, 10, 100});
  TargetShip* s = go.add_component<TargetShip>();
  s->type = TargetType::Ship;
  s->fullblood = s->blood = 3000;
  s->addForce = {0, 0, thrust};
  s->AI_mesh = r;
  return *s;
}

Car& car(eng::Scene& scene, Vec3 position, float heading, float speed, RouteMesh* r) {
  return vehicle<Car>(scene, "Truck", position, heading, speed, r, {2.4f, 2.6f, 6}, 6000);
}

Train& train(eng::Scene& scene, Vec3 position, float heading, float speed, RouteMesh* r) {
  return vehicle<Train>(scene, "Wagon", position, heading, speed, r, {3, 3.5f, 12}, 20000);
}

Bridge& span(eng::Scene& scene, Vec3 position) {
  eng::GameObject& go = scene.create_object("Span");
  go.set_layer(Layers::Ground);
  go.transform().set_position(position);
  eng::Rigidbody& rb = body(go, 200000, 0.1f, 0.1f, true);
  // While kinematic, the body is not moved by the gravity enabled above.
  rb.set_is_kinematic(true);
  auto* deck = go.add_component<eng::BoxCollider>();
  deck->set_size({30, 2, 8});
  // The deck is 2 m thick, so a centre at -1 puts its top at the object's origin.
  deck->set_center({0, -1, 0});
  Bridge* b = go.add_component<Bridge>();
  b->type = TargetType::Building;
  b->fullblood = b->blood = 1500;
  eng::GameObject& live = scene.create_object("Live", &go.transform());
  eng::GameObject& dead = scene.create_object("Dead", &go.transform());
  // Only the intact child is active at the start.
  dead.set_active(false);
  b->live = &live.transform();
  b->dead = &dead.transform();
  return *b;
}

}  // namespace target_test
