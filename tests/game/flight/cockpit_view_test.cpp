// What the pilot sees from the cockpit eye (`FPCam`) of each of the 14 planes: the view along
// the gun line is clear of the own airframe, and the nose or the cowling shows below it, so the
// cockpit view tells the player where his aircraft points. The check casts rays from the eye
// against the triangles of the airframe (propellers, shadow and effects left out).
//
// A failing plane prints the nearest eye that passes, to copy into the plane generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/mesh/mesh_filter.h"
#include "game/scenery/propeller.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
// The cockpit view is a gun-sight view, 25 degrees high: 12.5 degrees from the cross to the
// bottom edge.
constexpr float kClearCone = 2.5f;               // degrees around the gun line that must be open sky
constexpr float kNoseFrom = 2.5f, kNoseTo = 8;  // degrees below the gun line where the nose shows
constexpr float kRayStep = 0.25f;

// The renderer culls back faces and clips what lies nearer than the camera's near plane, so a
// triangle shows only facing the eye and beyond that distance.
constexpr float kNearPlane = 0.5f;  // the flight camera's

struct Triangle {
  Vec3 a, b, c;
  Vec3 outward;  // the face's outward side, from the vertex normals
};

// Distance along the ray to the triangle, or a negative value for a miss (Moller-Trumbore).
float ray_triangle(Vec3 o, Vec3 d, const Triangle& t) {
  const Vec3 e1 = t.b - t.a, e2 = t.c - t.a, p = Vec3::cross(d, e2);
  const float det = Vec3::dot(e1, p);
  if (std::fabs(det) < 1e-9f) return -1;
  const float inv = 1 / det;
  const Vec3 s = o - t.a;
  const float u = Vec3::dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  const Vec3 q = Vec3::cross(s, e1);
  const float v = Vec3::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return -1;
  return Vec3::dot(e2, q) * inv;
}

bool hits(const std::vector<Triangle>& tris, Vec3 o, Vec3 d) {
  for (const Triangle& t : tris) {
    const float at = ray_triangle(o, d, t);
    if (at > kNearPlane && at < 80 && Vec3::dot(t.outward, d) < 0) return true;
  }
  return false;
}

// A direction `down` degrees below the gun line and `right` degrees to its side (aircraft axes:
// x right, y up, z forward).
Vec3 look(float down, float right) {
  return Vec3{std::sin(right * kDeg) * std::cos(down * kDeg), -std::sin(down * kDeg),
              std::cos(right * kDeg) * std::cos(down * kDeg)};
}

struct View {
  bool clear = true;      // nothing of the airframe within the cone around the gun line
  bool nose = false;      // something of it straight ahead below the gun line
  float nose_at = 0;      // degrees below the gun line where it starts
};

View view_from(const std::vector<Triangle>& tris, Vec3 eye) {
  View v;
  for (float down = -kClearCone; down <= kClearCone && v.clear; down += kRayStep)
    for (float right = -kClearCone; right <= kClearCone && v.clear; right += kRayStep)
      if (down * down + right * right <= kClearCone * kClearCone && hits(tris, eye, look(down, right))) v.clear = false;
  for (float down = kNoseFrom; down <= kNoseTo && !v.nose; down += kRayStep)
    if (hits(tris, eye, look(down, 0))) v.nose = true, v.nose_at = down;
  return v;
}

void collect(const eng::GameObject& go, const eng::Transform& root, std::vector<Triangle>& out) {
  if (!go.active_self() || go.name == "Shadow" || go.get_component<Propeller>()) return;
  if (const auto* mf = go.get_component<eng::MeshFilter>(); mf && mf->mesh()) {
    const eng::MeshData& m = *mf->mesh();
    auto at = [&](uint32_t i) { return root.inverse_transform_point(go.transform().transform_point(m.positions[i])); };
    auto normal = [&](uint32_t i) {
      return root.inverse_transform_direction(go.transform().transform_direction(m.normals[i]));
    };
    ASSERT_EQ(m.normals.size(), m.positions.size()) << go.name;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
      out.push_back({at(a), at(b), at(c), normal(a) + normal(b) + normal(c)});
    }
  }
  for (const eng::Transform* c : go.transform().children()) collect(c->game_object(), root, out);
}

class CockpitView : public testing::TestWithParam<int> {};

TEST_P(CockpitView, GunLineIsClearAndTheNoseShowsBelowIt) {
  const int n = GetParam();
  const std::string name = std::string("planes/plane") + (n < 10 ? "0" : "") + std::to_string(n);
  reset_world();
  World w(false);
  Airplane& a = w.spawn(name, {0, 300, 0});
  std::vector<Triangle> tris;
  collect(a.game_object(), a.transform(), tris);
  ASSERT_FALSE(tris.empty());

  const Vec3 eye = a.FPCam;
  const View v = view_from(tris, eye);
  EXPECT_TRUE(v.clear) << name << ": the airframe crosses the gun line seen from the eye";
  EXPECT_TRUE(v.nose) << name << ": nothing of the aircraft shows below the gun line";
  if (v.clear && v.nose) return;

  // The nearest eye that passes with the nose well inside the picture, searched over height and
  // fore-and-aft position.
  float best = 1e9f;
  Vec3 found = eye;
  for (float dy = -0.6f; dy <= 1.5f; dy += 0.05f)
    for (float dz = -2.5f; dz <= 1.0f; dz += 0.1f) {
      const Vec3 e{eye.x, eye.y + dy, eye.z + dz};
      const View t = view_from(tris, e);
      const float cost = std::fabs(dy) + 0.5f * std::fabs(dz) + 0.1f * std::fabs(t.nose_at - 5.5f);
      if (t.clear && t.nose && cost < best) best = cost, found = e;
    }
  if (best < 1e9f) std::printf("%s: an eye that passes: (%.2f, %.2f, %.2f)\n", name.c_str(), found.x, found.y, found.z);
}

INSTANTIATE_TEST_SUITE_P(Planes, CockpitView, testing::Range(0, 14),
                         [](const testing::TestParamInfo<int>& i) { return "plane" + std::to_string(i.param); });

}  // namespace
