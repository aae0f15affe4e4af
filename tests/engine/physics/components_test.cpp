// The components as content and game code see them: fields, template copies, run-time switches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/mesh/mesh_filter.h"
#include "support/physics_scenes.h"

using namespace eng;
using eng::test::step;

namespace {

// gtest constructs a new fixture for each test, so the scene starts empty every time. The physics
// settings are global and would leak into later tests, which is why they are reset on the way out.
class Components : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_physics(); }
  void TearDown() override { PhysicsSettings::global().reset(); }
  PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }

  // Applies JSON through the type's field table, as loaded content would be, and hands back the
  // errors instead of asserting, so that tests can check good and bad input alike. Fields the JSON
  // leaves out keep their values.
  template <class T>
  static std::vector<ContentError> read(T& c, const Json& j) {
    const TypeInfo& info = c.type_info();
    LoadContext ctx;
    info.fields.read_object(info.self(&c), j, ctx);
    return ctx.errors;
  }
  Scene scene;
};

TEST_F(Components, ContentSetsFieldsByNameAndBadValuesAreErrors) {
  ASSERT_NE(TypeRegistry::global().find("Rigidbody"), nullptr);
  for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "TerrainCollider", "WheelCollider"})
    EXPECT_NE(TypeRegistry::global().find(name), nullptr) << name;
  GameObject& go = scene.create_object("Plane");
  auto* rb = go.add_component<Rigidbody>();
  auto* box = go.add_component<BoxCollider>();
  EXPECT_TRUE(read(*rb, Json::parse(R"({"mass": 1200, "drag": 0.15, "angular_drag": 0.05, "use_gravity": false,
                                         "center_of_mass": [0, -0.2, 0.5], "max_angular_velocity": 5})")).empty());
  EXPECT_FLOAT_EQ(rb->mass(), 1200);
  EXPECT_FALSE(rb->use_gravity());
  // Giving a centre of mass in content also switches the automatic one off; no separate field is
  // set for that.
  EXPECT_FALSE(rb->automatic_center_of_mass());
  EXPECT_EQ(rb->center_of_mass(), Vec3(0, -0.2f, 0.5f));
  EXPECT_TRUE(read(*box, Json::parse(R"({"size": [2, 1, 6], "center": [0, 0.5, 0], "is_trigger": true,
                                          "material": {"dynamic_friction": 1, "bounciness": 0.2}})")).empty());
  EXPECT_EQ(box->size(), Vec3(2, 1, 6));
  EXPECT_TRUE(box->is_trigger());
  EXPECT_FLOAT_EQ(box->material().dynamic_friction, 1.0f);
  // The JSON names two of the material's fields, and the one it omits keeps its default, so a
  // nested object is merged and not replaced.
  EXPECT_FLOAT_EQ(box->material().static_friction, 0.6f);
  EXPECT_FALSE(read(*rb, Json::parse(R"({"mass": -3})")).empty());
  // The rejected -3 leaves the mass from the earlier read in place.
  EXPECT_FLOAT_EQ(rb->mass(), 1200);
  EXPECT_FALSE(read(*box, Json::parse(R"({"material": {"bounciness": 4}})")).empty());
  // A field name the type does not know is an error as well, which catches misspelt content.
  EXPECT_FALSE(read(*rb, Json::parse(R"({"wings": 2})")).empty());
}

TEST_F(Components, CopiesOfATemplateKeepAnAutomaticCentreAutomatic) {
  Scene store(true);
  GameObject& tpl = store.create_object("Plane");
  tpl.add_component<Rigidbody>()->set_mass(900);
  GameObject& part = store.create_object("Tail", &tpl.transform());
  // This is the body's sole collider, so the automatic centre must come out at z = -4.
  part.transform().set_local_position({0, 0, -4});
  part.add_component<BoxCollider>();
  GameObject& fixed_tpl = store.create_object("Fixed");
  fixed_tpl.add_component<Rigidbody>()->set_center_of_mass({0, -1, 0});
  fixed_tpl.add_component<BoxCollider>();

  GameObject& copy = scene.instantiate(tpl, {0, 50, 0}, Quat::identity());
  auto* rb = copy.get_component<Rigidbody>();
  // Brings the world up to date with the scene without advancing time, so mass properties exist
  // while the body is still where it was placed.
  world().sync();
  EXPECT_TRUE(rb->automatic_center_of_mass());
  EXPECT_NEAR(rb->center_of_mass().z, -4.0f, 1e-5f);  // from the collider, not the template's zero
  EXPECT_FLOAT_EQ(rb->mass(), 900);
  GameObject& fixed = scene.instantiate(fixed_tpl, {10, 50, 0}, Quat::identity());
  world().sync();
  EXPECT_FALSE(fixed.get_component<Rigidbody>()->automatic_center_of_mass());
  // The box sits at the origin and would give a centre of zero, so -1 shows that the fixed value
  // survived the copy.
  EXPECT_EQ(fixed.get_component<Rigidbody>()->center_of_mass(), Vec3(0, -1, 0));
  // Copied bodies start where they were placed.
  EXPECT_NEAR(rb->position().y, 50.0f, 1e-5f);
  RaycastHit hit;
  // The ray falls from y = 100 at the tail's z and meets the child's collider, yet the hit must
  // name the body on the root object.
  ASSERT_TRUE(world().raycast({0, 100, -4}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_EQ(hit.rigidbody, rb);
}

std::shared_ptr<MeshData> hull_mesh() {
  auto m = std::make_shared<MeshData>();
  // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
  // is (10, -1, 30).
  for (int i = 0; i < 8; ++i) m->positions.push_back({(i & 1) ? 10.f : -10.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 30.f : -30.f});
  // Two triangles per side, wound so that the cross product of the first two edges points out of
  // the box; for 0, 2, 3 it points along -z.
  const uint32_t faces[] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                            2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  m->indices.assign(std::begin(faces), std::end(faces));
  return m;
}

TEST_F(Components, AHeldShipBecomesAFloatingOneWithinOneStep) {
  // Held still: kinematic with a detailed (triangle) collider; destroyed: dynamic and convex.
  GameObject& ship = scene.create_object("Ship");
  ship.transform().set_position({0, 5, 0});
  auto* rb = ship.add_component<Rigidbody>();
  rb->set_is_kinematic(true);
  rb->set_mass(50000);
  ship.add_component<MeshFilter>()->set_mesh(hull_mesh());
  auto* hull = ship.add_component<MeshCollider>();
  step(scene, 5);
  EXPECT_NEAR(rb->position().y, 5.0f, 1e-6f);
  // The last warning is kept from whatever ran before, so the test compares it with this snapshot
  // instead of expecting it to be empty.
  std::string before = last_warning();
  // From here to the next call the body is dynamic with a triangle collider, a combination that
  // draws a warning once a step sees it. No step comes between, so none may appear.
  rb->set_is_kinematic(false);  // in this order, as the ship does it
  hull->set_convex(true);
  step(scene, 5);
  EXPECT_EQ(last_warning(), before);  // no complaint about the moment in between
  EXPECT_LT(rb->position().y, 5.0f);   // it falls now
  EXPECT_GT(rb->inertia_tensor().x, 0.0f);
  // A dynamic body with a triangle collider is simulated by its hull, with a warning.
  hull->set_convex(false);
  step(scene);
  EXPECT_NE(last_warning().find("convex hull"), std::string::npos);
  EXPECT_EQ(world().stats().simulated_bodies, 1u);
}

TEST_F(Components, ReparentingMovesCollidersBetweenBodiesAndStaticObjects) {
  PhysicsSettings::global().set_gravity(Vec3::zero());
  Rigidbody& a = test::box_body(scene, {0, 0, 0}, {1, 1, 1}, 1, "A");
  GameObject& loose = scene.create_object("Loose");
  loose.transform().set_position({5, 0, 0});
  auto* box = loose.add_component<BoxCollider>();
  world().sync();
  EXPECT_EQ(box->attached_rigidbody(), nullptr);
  EXPECT_EQ(world().stats().static_colliders, 1u);
  loose.transform().set_parent(&a.transform());
  world().sync();
  EXPECT_EQ(box->attached_rigidbody(), &a);
  EXPECT_EQ(world().stats().static_colliders, 0u);
  // Reparenting keeps the world position: two equal boxes at x = 0 and x = 5 balance at 2.5.
  EXPECT_NEAR(a.center_of_mass().x, 2.5f, 1e-5f);
  // A container moved under the body carries its collider children along too.
  GameObject& holder = scene.create_object("Holder");
  GameObject& inner = scene.create_object("Inner", &holder.transform());
  auto* inner_box = inner.add_component<BoxCollider>();
  holder.transform().set_parent(&a.transform());
  world().sync();
  // The inner object's own parent never changed; the body has to be found again because an
  // ancestor moved.
  EXPECT_EQ(inner_box->attached_rigidbody(), &a);
  loose.transform().set_parent(nullptr);
  world().sync();
  EXPECT_EQ(box->attached_rigidbody(), nullptr);
  // A static collider under a moved plain object follows it.
  GameObject& base = scene.create_object("Base");
  GameObject& post = scene.create_object("Post", &base.transform());
  post.add_component<BoxCollider>();
  base.transform().set_position({0, 0, 40});
  RaycastHit hit;
  // No sync or step follows the move, so the query itself has to pick up the new transform of the
  // parent.
  ASSERT_TRUE(world().raycast({0, 10, 40}, Vec3::down(), 20, kAllLayers, hit));
  EXPECT_EQ(hit.game_object, &post);
}

}  // namespace
