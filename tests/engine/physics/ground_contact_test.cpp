// Flat bodies landing on terrains and triangle meshes whose triangles are far larger than they
// are: each must end up resting on the surface, not in it or through it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/mesh/mesh_data.h"
#include "engine/mesh/mesh_filter.h"
#include "support/physics_scenes.h"

using namespace eng;

namespace {

constexpr float kCell = 23.4f;  // the size of a game terrain's cells (12 km over 513 samples)
constexpr int kCells = 8;

enum class Ground { Terrain, Mesh };
enum class Body { Box, Hull };

// A flat grid of kCells x kCells square cells, two triangles each, its top at y = 0.
std::shared_ptr<MeshData> deck_mesh() {
  auto m = std::make_shared<MeshData>();
  const float half = 0.5f * kCells * kCell;
  for (int r = 0; r <= kCells; ++r)
    for (int c = 0; c <= kCells; ++c)
      m->positions.push_back({-half + static_cast<float>(c) * kCell, 0, -half + static_cast<float>(r) * kCell});
  for (uint32_t r = 0; r < kCells; ++r)
    for (uint32_t c = 0; c < kCells; ++c) {
      uint32_t a = r * (kCells + 1) + c, b = a + 1, d = a + kCells + 1, e = d + 1;
      for (uint32_t i : {a, d, b, b, d, e}) m->indices.push_back(i);
    }
  return m;
}

std::shared_ptr<MeshData> box_mesh(Vec3 size) {
  auto m = std::make_shared<MeshData>();
  for (int i = 0; i < 8; ++i)
    m->positions.push_back({(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                            (i & 4 ? 0.5f : -0.5f) * size.z});
  const uint32_t faces[] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                            2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  m->indices.assign(std::begin(faces), std::end(faces));
  return m;
}

void make_ground(Scene& scene, Ground ground) {
  if (ground == Ground::Terrain) {
    // Level at y = 0 but for one raised corner sample, so the field has a height range (Bullet
    // centres it on the middle of that range) like a real island.
    test::terrain(scene, {0, 0, 0}, kCells + 1, kCells * kCell, [](float x, float z) {
      return x > 0.4f * kCells * kCell && z > 0.4f * kCells * kCell ? 15.0f : 0.0f;
    });
    return;
  }
  GameObject& deck = scene.create_object("Deck");
  deck.set_layer(9);
  deck.add_component<MeshFilter>()->set_mesh(deck_mesh());
  deck.add_component<MeshCollider>();
}

Rigidbody& make_body(Scene& scene, Body body, Vec3 position, Vec3 size) {
  if (body == Body::Box) return test::box_body(scene, position, size, 150);
  GameObject& go = scene.create_object("Hull");
  go.transform().set_position(position);
  auto* rb = go.add_component<Rigidbody>();
  rb->set_mass(150);
  go.add_component<MeshFilter>()->set_mesh(box_mesh(size));
  go.add_component<MeshCollider>()->set_convex(true);
  return *rb;
}

// A plank, a float and a wing panel, dropped with a small tilt where a corner or an edge of a
// large triangle is met first. With one contact point per triangle each of these used to
// pivot about that point and sink through the surface.
struct Landing {
  Vec3 size;
  float drop;   // the centre starts this plus the thickness above the surface
  float roll;   // degrees
  float pitch;  // degrees
  float x;      // along a line 10 degrees off the x axis
};

const Landing kLandings[] = {
    {{1.6f, 0.5f, 2.6f}, 3.2f, 2, 0, -25.4f},  {{1.6f, 0.5f, 2.6f}, 1.5f, 20, 3, 11.1f},
    {{1.6f, 0.3f, 2.6f}, 0.5f, 20, 0, 25.7f},  {{1.6f, 0.3f, 2.6f}, 3.2f, 0, 3, 25.7f},
    {{1.6f, 0.3f, 2.6f}, 3.2f, 20, 0, -3.5f},  {{3.0f, 0.4f, 1.0f}, 1.5f, 10, 3, -32.7f},
    {{3.0f, 0.4f, 1.0f}, 3.2f, 0, 0, 18.4f},   {{3.0f, 0.4f, 1.0f}, 3.2f, 5, 3, -10.8f},
};

class GroundContact : public ::testing::TestWithParam<std::tuple<Ground, Body>> {
 protected:
  void SetUp() override { test::reset_physics(); }
};

TEST_P(GroundContact, FlatBodiesComeToRestOnLargeTriangles) {
  const auto [ground, body] = GetParam();
  for (const Landing& l : kLandings) {
    char label[96];
    std::snprintf(label, sizeof label, "size %.1f %.1f %.1f drop %.1f roll %.0f pitch %.0f x %.1f", l.size.x,
                  l.size.y, l.size.z, l.drop, l.roll, l.pitch, l.x);
    SCOPED_TRACE(label);
    Scene scene;
    make_ground(scene, ground);
    Rigidbody& rb = make_body(scene, body, {l.x, l.drop + l.size.y, 0.1763f * l.x}, l.size);
    rb.transform().set_rotation(Quat::euler(l.pitch, 80, 180 - l.roll));
    test::step(scene, 150);
    // Lying on a face: the centre half the thickness up (the margin lets it float a little).
    EXPECT_NEAR(rb.position().y, 0.5f * l.size.y, 0.06f);
    EXPECT_LT(rb.velocity().magnitude(), 0.05f);
  }
}

TEST(GroundContactFast, FlatBodiesDivingOntoATerrainStopAtItsSurface) {
  // 40 and 80 m/s: one to two metres a step, several times the bodies' thickness. Stopping the
  // leading edge spins a thin plank hard enough to swing its far side through the ground within
  // the step unless it is swept.
  test::reset_physics();
  for (Body body : {Body::Box, Body::Hull})
    for (float speed : {40.0f, 80.0f})
      for (const Landing& l : kLandings) {
        char label[112];
        std::snprintf(label, sizeof label, "%s speed %.0f size %.1f %.1f %.1f roll %.0f pitch %.0f x %.1f",
                      body == Body::Box ? "box" : "hull", speed, l.size.x, l.size.y, l.size.z, l.roll, l.pitch,
                      l.x);
        SCOPED_TRACE(label);
        Scene scene;
        make_ground(scene, Ground::Terrain);
        Rigidbody& rb = make_body(scene, body, {l.x, 5.0f + l.drop, 0.1763f * l.x}, l.size);
        rb.transform().set_rotation(Quat::euler(l.pitch, 80, 180 - l.roll));
        rb.set_velocity({0.2f * speed, -speed, 0.1f * speed});
        test::step(scene, 100);
        EXPECT_NEAR(rb.position().y, 0.5f * l.size.y, 0.06f);
      }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GroundContact,
                         ::testing::Combine(::testing::Values(Ground::Terrain, Ground::Mesh),
                                            ::testing::Values(Body::Box, Body::Hull)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param) == Ground::Terrain ? "Terrain" : "Mesh") +
                                  (std::get<1>(p.param) == Body::Box ? "Box" : "Hull");
                         });

}  // namespace
