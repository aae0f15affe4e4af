/*
 * Assembles ready-made physics objects in a scene the caller owns. The builders share one pattern:
 * create an object, place it, add components, and return the part a test will inspect, which stays
 * usable only while its object exists. An object given a Rigidbody is dynamic; the boxes from
 * static_box and the terrain get none and stay put. Nothing moves until step runs the scene.
 */
#include "support/physics_scenes.h"

#include <memory>

#include "engine/mesh/mesh_filter.h"

namespace eng::test {

// Leaves the settings at the engine's defaults, without the game's layer set-up that
// flight_test::reset_world applies.
void reset_physics() {
  register_physics_components(TypeRegistry::global());
  PhysicsSettings::global().reset();
}

void step(Scene& scene, int n) {
  // A count of zero or less runs nothing.
  for (int i = 0; i < n; ++i) scene.run_fixed_step();
}

BoxCollider& static_box(Scene& scene, Vec3 center, Vec3 size, int layer, const char* name) {
  GameObject& go = scene.create_object(name);
  go.set_layer(layer);
  go.transform().set_position(center);
  auto* box = go.add_component<BoxCollider>();
  box->set_size(size);
  return *box;
}

// The slab is 1 thick, so its centre sits half a unit below the requested top: top = 3 gives a
// centre at 2.5. A half_width of 500 makes it 1000 on a side, centred on the origin.
BoxCollider& ground(Scene& scene, float top, int layer, float half_width) {
  return static_box(scene, {0.0f, top - 0.5f, 0.0f}, {2.0f * half_width, 1.0f, 2.0f * half_width}, layer, "Ground");
}

Rigidbody& box_body(Scene& scene, Vec3 position, Vec3 size, float mass, const char* name) {
  GameObject& go = scene.create_object(name);
  go.transform().set_position(position);
  auto* rb = go.add_component<Rigidbody>();
  rb->set_mass(mass);
  go.add_component<BoxCollider>()->set_size(size);
  return *rb;
}

Rigidbody& sphere_body(Scene& scene, Vec3 position, float radius, float mass, const char* name) {
  GameObject& go = scene.create_object(name);
  go.transform().set_position(position);
  auto* rb = go.add_component<Rigidbody>();
  rb->set_mass(mass);
  go.add_component<SphereCollider>()->set_radius(radius);
  return *rb;
}

// The mass belongs to the single body on the root, however many boxes are attached. The count is
// capped at 4, and zero or less leaves a body without colliders.
Rigidbody& compound_body(Scene& scene, Vec3 position, int boxes, float mass, const char* name) {
  GameObject& go = scene.create_object(name);
  go.transform().set_position(position);
  auto* rb = go.add_component<Rigidbody>();
  rb->set_mass(mass);
  struct Part {
    Vec3 at, size;
  };
  // Order matters, because a smaller count takes the first entries: 1 is the fuselage alone, 3
  // adds both wings, 4 the tail. The left wing, centred at x = -2 and 3 wide, spans -3.5 to -0.5,
  // where it meets the fuselage's side.
  const Part parts[] = {{{0, 0, 0}, {1, 1, 4}}, {{-2, 0, 0.5f}, {3, 0.2f, 1}}, {{2, 0, 0.5f}, {3, 0.2f, 1}},
                        {{0, 0.6f, -1.8f}, {0.2f, 1, 0.6f}}};
  for (int i = 0; i < boxes && i < 4; ++i) {
    GameObject& part = scene.create_object("Part", &go.transform());
    part.transform().set_local_position(parts[i].at);
    part.add_component<BoxCollider>()->set_size(parts[i].size);
  }
  return *rb;
}

Cart cart(Scene& scene, Vec3 position, float mass, int wheel_layer) {
  Cart c;
  GameObject& go = scene.create_object("Cart");
  go.transform().set_position(position);
  c.body = go.add_component<Rigidbody>();
  c.body->set_mass(mass);
  go.add_component<BoxCollider>()->set_size({2.0f, 0.5f, 4.0f});
  // This order fixes the indices in Cart::wheels: 0 and 1 are the pair at +z, 2 and 3 the pair at
  // -z, with the -x wheel first in each.
  const Vec3 corners[4] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = scene.create_object("Wheel", &go.transform());
    // Only the wheels take this layer; the root with the box keeps its default one, so layer rules
    // can treat them apart.
    w.set_layer(wheel_layer);
    w.transform().set_local_position(corners[i]);
    auto* wheel = w.add_component<WheelCollider>();
    wheel->set_radius(0.4f);
    wheel->set_suspension_distance(0.3f);
    wheel->set_mass(20.0f);
    c.wheels[i] = wheel;
  }
  return c;
}

GameObject& terrain(Scene& scene, Vec3 center, int columns, float size, const std::function<float(float, float)>& height,
                    int layer) {
  auto field = std::make_shared<HeightField>();
  field->columns = columns;
  field->rows = columns;
  field->size_x = size;
  field->size_z = size;
  field->heights.resize(static_cast<size_t>(columns) * static_cast<size_t>(columns));
  // Samples sit on both edges, so there is one interval fewer than columns: 5 columns over 100
  // gives a cell of 25 and samples at -50, -25, 0, 25 and 50. At least 2 columns are needed.
  float cell = size / static_cast<float>(columns - 1);
  // Heights are stored row by row, with rows running along z and columns along x. The coordinates
  // passed to height are relative to the terrain's middle, so center doesn't shift them.
  for (int r = 0; r < columns; ++r)
    for (int c = 0; c < columns; ++c)
      field->heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] =
          height(-0.5f * size + static_cast<float>(c) * cell, -0.5f * size + static_cast<float>(r) * cell);
  GameObject& go = scene.create_object("Terrain");
  go.set_layer(layer);
  go.transform().set_position(center);
  // The field is attached before the collider is added, so the height data is already in place by
  // then.
  go.add_component<Terrain>()->set_field(field);
  go.add_component<TerrainCollider>();
  return go;
}

// Mass is not set here and stays at the Rigidbody's default.
Rigidbody& projectile(Scene& scene, Vec3 position, Vec3 velocity, bool gravity, const char* name) {
  GameObject& go = scene.create_object(name);
  go.transform().set_position(position);
  auto* rb = go.add_component<Rigidbody>();
  rb->set_use_gravity(gravity);
  rb->set_angular_drag(0.0f);
  rb->set_velocity(velocity);
  return *rb;
}

}  // namespace eng::test
