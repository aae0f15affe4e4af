/*
 * Builds primitive meshes as vertex arrays plus triangle indices. The round solids are written as
 * a list of stations along z, turned into a surface by make_lathe and then rotated upright by
 * standing. The box, plane, disc and quad write their vertices and indices directly. Those four
 * must keep their corner order, since it decides which side of a triangle faces outward.
 */
#include "engine/mesh/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/mesh/aero_shapes.h"

namespace eng {
namespace {

// Lathe bodies run along z; the primitives stand along y. (x, y, z) -> (x, z, -y) is a proper
// rotation taking +z to +y.
const Mat4& z_to_y() {
  // Built on the first call and reused. The rows give x' = x, y' = z and z' = -y, and only the 3
  // by 3 rotation part is set here.
  static const Mat4 m = [] {
    Mat4 r;
    r.at(0, 0) = 1; r.at(0, 1) = 0; r.at(0, 2) = 0;
    r.at(1, 0) = 0; r.at(1, 1) = 0; r.at(1, 2) = 1;
    r.at(2, 0) = 0; r.at(2, 1) = -1; r.at(2, 2) = 0;
    return r;
  }();
  return m;
}

// Because this is a rotation and not a mirror, triangles keep their winding. A station at z = -1
// ends up at y = -1, so the first station of a profile is the bottom of the solid.
MeshData standing(const MeshData& along_z) {
  MeshData out;
  out.append(along_z, z_to_y());
  return out;
}

}  // namespace

// Gives every face its own four vertices, 24 in total, because a corner shared between faces could
// not hold three different flat normals.
MeshData make_box(Vec3 size, Color color) {
  MeshData m;
  Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()};
  for (const Vec3& n : normals) {
    // u and v span the face with cross(v, u) = n, which makes (a, b, c, d) clockwise from outside.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::right() : Vec3::up();
    // On the top and bottom faces u is right instead of up, since up is parallel to the normal
    // there and the cross product would be zero.
    Vec3 v = Vec3::cross(u, n);
    // The component-wise product picks the half extent along each axis. For size (2, 4, 6) the
    // right face has c = (1, 0, 0), hu = (0, 2, 0) and hv = (0, 0, -3).
    Vec3 c = Vec3::scale(n, h);
    Vec3 hu = Vec3::scale(u, h), hv = Vec3::scale(v, h);
    // Taken before the corners are pushed, so the six indices below point at this face's vertices.
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    const Vec3 corners[4] = {c - hu - hv, c - hu + hv, c + hu + hv, c + hu - hv};
    const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      m.positions.push_back(corners[i]);
      m.normals.push_back(n);
      m.uvs.push_back(uv[i]);
      m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshData make_cylinder(float radius, float height, int segments, Color color) {
  return standing(make_lathe({{-height * 0.5f, radius}, {height * 0.5f, radius}}, segments, {1, 1}, color));
}

// The apex is a station of radius zero at the far end, which becomes the top once the body is
// upright.
MeshData make_cone(float radius, float height, int segments, Color color) {
  return standing(make_lathe({{-height * 0.5f, radius}, {height * 0.5f, 0.0f}}, segments, {1, 1}, color));
}

// Places rings + 1 stations at equal angles, not equal heights, so bands get thinner toward the
// poles. With rings = 2 the stations are pole, equator, pole; fewer would leave no equator and no
// volume.
MeshData make_sphere(float radius, int segments, int rings, Color color) {
  rings = std::max(rings, 2);
  std::vector<LatheStation> st;
  for (int i = 0; i <= rings; ++i) {
    float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
    // The pole radius is written as an exact zero because the sine of a rounded pi is not exactly
    // zero.
    st.push_back({-radius * std::cos(phi), i == 0 || i == rings ? 0.0f : radius * std::sin(phi)});
  }
  return standing(make_lathe(st, segments, {1, 1}, color));
}

MeshData make_capsule(float radius, float height, int segments, int rings, Color color) {
  rings = std::max(rings, 1);
  // Radius 0.5 and height 2 give half = 0.5, so the body reaches from -1 to 1. A height below
  // twice the radius clamps to zero and yields a sphere, taller than asked.
  float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
  std::vector<LatheStation> st;
  for (int i = 0; i <= rings; ++i) {  // bottom hemisphere, pole to equator
    float phi = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    st.push_back({-half - radius * std::cos(phi), i == 0 ? 0.0f : radius * std::sin(phi)});
  }
  // With no straight part both hemispheres share one equator, so the top skips its first station
  // to avoid a duplicate at z = 0.
  for (int i = half > 0 ? 0 : 1; i <= rings; ++i) {  // top hemisphere, equator to pole
    float phi = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    st.push_back({half + radius * std::sin(phi), i == rings ? 0.0f : radius * std::cos(phi)});
  }
  return standing(make_lathe(st, segments, {1, 1}, color));
}

MeshData make_plane(Vec2 size, int divisions_x, int divisions_z, Color color) {
  divisions_x = std::max(divisions_x, 1);
  divisions_z = std::max(divisions_z, 1);
  MeshData m;
  for (int j = 0; j <= divisions_z; ++j) {
    for (int i = 0; i <= divisions_x; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(divisions_x);
      float v = static_cast<float>(j) / static_cast<float>(divisions_z);
      // The second component of size runs along z, and subtracting 0.5 centres the grid on the
      // origin.
      m.positions.push_back({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y});
      m.normals.push_back(Vec3::up());
      m.uvs.push_back({u, v});
      m.colors.push_back(color);
    }
  }
  const auto row = static_cast<uint32_t>(divisions_x + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(divisions_z); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(divisions_x); ++i) {
      // With divisions of 2 by 1 a row holds 3 vertices, so the first cell uses a = 0, b = 3, c =
      // 4, d = 1. Neighbouring cells share vertices.
      uint32_t a = j * row + i, b = a + row, c = b + 1, d = a + 1;  // (x, z), (x, z+1), ...
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  }
  return m;
}

MeshData make_disc(float radius, int segments, Color color) {
  segments = std::max(segments, 3);
  MeshData m;
  m.positions.push_back(Vec3::zero());
  m.uvs.push_back({0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    m.positions.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertex 0 is the centre, so the rim starts at 1. The modulo closes the fan: with 4 segments
    // the last triangle joins rim vertices 4 and 1.
    auto a = static_cast<uint32_t>(1 + i), b = static_cast<uint32_t>(1 + (i + 1) % segments);
    // Angles run from +x toward +z, which is counter-clockwise seen from above: reverse.
    m.indices.insert(m.indices.end(), {0u, b, a});
  }
  m.normals.assign(m.positions.size(), Vec3::up());
  m.colors.assign(m.positions.size(), color);
  return m;
}

MeshData make_quad(Vec2 size, Color color) {
  MeshData m;
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  m.positions = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
  m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m.normals.assign(4, Vec3::back());
  m.colors.assign(4, color);
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace eng
