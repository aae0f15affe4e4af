/*
 * Measures generated meshes instead of comparing them with stored data: surfaces must close,
 * triangles must face outward, and bounds, volumes and triangle counts must match figures worked
 * out by hand. A table pairs builder lambdas with expectations, and two tests walk it, one for
 * geometry and one for repeatability. Flat shapes, wings, appended meshes and polygon
 * triangulation have tests of their own. Signed volume doubles as a winding check, because a mesh
 * turned inside out gives a negative figure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/mesh/aero_shapes.h"
#include "engine/mesh/shapes.h"
#include "mesh_checks.h"

using namespace eng;
using namespace eng::test;

namespace {

struct ShapeCase {
  const char* name;
  std::function<MeshData()> build;
  size_t triangles;        // 0: not checked
  Vec3 min, max;           // expected bounds
  // Zero skips the comparison with this figure, but the signed volume must still be positive.
  float volume;            // expected enclosed volume (within volume_tolerance)
  float volume_tolerance;  // relative
  // Absolute, unlike the volume tolerance. An inscribed triangle of radius 1 reaches just 0.5 on
  // the side opposite a corner, hence the 0.5 for the three-sided cylinder.
  float bounds_tolerance;  // polygons inscribed in circles fall short of the radius
};


constexpr float kSphereVolume = 4.0f / 3.0f * kPi;  // unit radius

// Counts come from the tessellation: a 16-sided cylinder has 32 wall triangles and two caps of 14,
// so 4 * 16 - 4 = 60; the sphere has 24 at either pole and 10 rings of 48, so 528. The capsule's
// height of 3 includes its round ends, leaving a cylinder of length 3 - 2 * 0.5 = 2 plus one
// sphere of radius 0.5, which is 0.125 of the unit volume.
const ShapeCase kShapes[] = {
    {"box", [] { return make_box({2, 4, 6}); }, 12, {-1, -2, -3}, {1, 2, 3}, 48, 1e-4f, 1e-4f},
    {"cylinder", [] { return make_cylinder(1, 2, 16); }, 4 * 16 - 4, {-1, -1, -1}, {1, 1, 1}, 2 * kPi, 0.03f, 0.02f},
    {"cone", [] { return make_cone(1, 3, 16); }, 2 * 16 - 2, {-1, -1.5f, -1}, {1, 1.5f, 1}, kPi, 0.03f, 0.02f},
    {"sphere", [] { return make_sphere(1, 24, 12); }, 2 * 24 * 11, {-1, -1, -1}, {1, 1, 1}, kSphereVolume, 0.05f, 0.01f},
    {"capsule", [] { return make_capsule(0.5f, 3, 16, 4); }, 0, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f},
     kPi * 0.25f * 2 + kSphereVolume * 0.125f, 0.05f, 0.02f},
    {"three-sided cylinder", [] { return make_cylinder(1, 1, 3); }, 4 * 3 - 4, {-1, -0.5f, -1}, {1, 0.5f, 1}, 0, 0, 0.5f},
    {"lathe to a point", [] { return make_lathe({{-2, 0}, {-1, 0.5f}, {1, 0.5f, 0.2f}, {2, 0}}, 8); }, 0,
     {-0.5f, -0.5f, -2}, {0.5f, 0.7f, 2}, 0, 0, 0.04f},
    {"elliptic lathe", [] { return make_lathe({{0, 1}, {4, 1}}, 32, {2, 0.5f}); }, 0, {-2, -0.5f, 0}, {2, 0.5f, 4},
     kPi * 2 * 0.5f * 4, 0.02f, 0.01f},
    {"concave extrusion", [] { return make_extrusion({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2); }, 0,
     {0, 0, -1}, {2, 2, 1}, 3 * 2, 1e-4f, 1e-4f},
};

}  // namespace

TEST(Shapes, ClosedOutwardWithExpectedBoundsAndVolume) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    MeshData m = c.build();
    // A fatal failure returns from the whole test, so shapes later in the table then go unchecked.
    ASSERT_FALSE(m.positions.empty());
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(closed_problem(m), "");
    EXPECT_EQ(normals_against_faces(m), 0);
    EXPECT_GT(signed_volume(m), 0.0f);
    if (c.triangles) {
      EXPECT_EQ(m.triangle_count(), c.triangles);
    }
    Bounds b = m.bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.min[i], c.min[i], c.bounds_tolerance) << "axis " << i;
      EXPECT_NEAR(b.max[i], c.max[i], c.bounds_tolerance) << "axis " << i;
    }
    // Polygons inscribed in circles lose a little volume; the tolerance says how much.
    if (c.volume > 0) {
      // An inscribed 16-gon has area 8 * sin(22.5 deg) = 3.061 against pi, 2.6 % short, which fits
      // the cylinder's 3 %.
      EXPECT_NEAR(signed_volume(m), c.volume, c.volume * c.volume_tolerance);
    }
    // Faceting keeps the shape and its winding.
    MeshData flat = m.flat_shaded();
    // Faceted triangles share no vertices, so the box's 12 triangles become 36 positions.
    EXPECT_EQ(flat.positions.size(), m.triangle_count() * 3);
    EXPECT_EQ(closed_problem(flat), "");
    EXPECT_EQ(normals_against_faces(flat), 0);
    EXPECT_NEAR(signed_volume(flat), signed_volume(m), 1e-3f);
  }
}

TEST(Shapes, OutputIsRepeatable) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(same_mesh(c.build(), c.build()));
  }
}

TEST(Shapes, FlatShapesFaceUp) {
  for (const MeshData& m : {make_plane({4, 2}, 3, 2), make_disc(1, 12)}) {
    ASSERT_GT(m.triangle_count(), 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vec3 n = face_normal(m.positions[m.indices[t]], m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]]);
      EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    }
  }
  EXPECT_EQ(make_plane({4, 2}, 3, 2).triangle_count(), 12u);
  MeshData q = make_quad({2, 1});
  Vec3 n = face_normal(q.positions[q.indices[0]], q.positions[q.indices[1]], q.positions[q.indices[2]]);
  EXPECT_NEAR(n.z, -1.0f, 1e-5f);  // toward a camera looking along +z
}

TEST(Wing, PanelGeometryFollowsItsParameters) {
  WingParams w;
  w.root_chord = 2;
  w.tip_chord = 1;
  w.span = 5;
  w.sweep = 10;
  w.dihedral = 5;
  w.thickness = 0.15f;
  MeshData m = make_wing(w);
  EXPECT_EQ(closed_problem(m), "");
  EXPECT_GT(signed_volume(m), 0.0f);
  Bounds b = m.bounds();
  EXPECT_NEAR(b.min.x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 5.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 0.0f, 1e-4f);   // the root's leading edge is the forward-most point
  // The swept tip ends at about -0.88 - 1 = -1.88, so the root at -2 stays behind it.
  EXPECT_NEAR(b.min.z, -2.0f, 0.05f);  // the root's trailing edge is the rearmost
  // The tip is swept back and raised.
  float tip_le_z = -1e9f, tip_y = -1e9f;
  for (const Vec3& p : m.positions)
    if (p.x > 4.999f) {
      tip_le_z = std::max(tip_le_z, p.z);
      tip_y = std::max(tip_y, p.y);
    }
  EXPECT_NEAR(tip_le_z, -5.0f * std::tan(10 * kDeg2Rad), 1e-3f);
  // Strictly above 5 * tan(5 deg) = 0.437, as the section's upper surface lies over the raised
  // chord line.
  EXPECT_GT(tip_y, 5.0f * std::tan(5 * kDeg2Rad));
  // About 15 % thick at the root.
  float root_top = -1e9f, root_bottom = 1e9f;
  for (const Vec3& p : m.positions)
    if (p.x < 1e-4f) {
      root_top = std::max(root_top, p.y);
      root_bottom = std::min(root_bottom, p.y);
    }
  EXPECT_NEAR(root_top - root_bottom, 0.3f, 0.06f);
}

TEST(Wing, MirrorAndPointedTip) {
  WingParams w;
  w.mirror = true;
  w.tip_chord = 0;  // the panel closes to a point
  MeshData m = make_wing(w);
  Bounds b = m.bounds();
  EXPECT_NEAR(b.min.x, -w.span, 1e-4f);
  EXPECT_NEAR(b.max.x, w.span, 1e-4f);
  // Mirroring reverses the winding; left that way, the signed volumes of the two halves would
  // cancel to zero.
  EXPECT_GT(signed_volume(m), 0.0f);  // the mirrored panel is not turned inside out
  WingParams one = w;
  one.mirror = false;
  MeshData panel = make_wing(one);
  EXPECT_EQ(closed_problem(panel), "");
  EXPECT_NEAR(signed_volume(m), 2 * signed_volume(panel), 1e-4f);
}

TEST(Wing, TwistTurnsTheTipNoseDown) {
  WingParams w;
  w.twist = 20;
  // Without camber, the height difference between the edges comes from the twist alone.
  w.camber = 0;
  MeshData m = make_wing(w);
  // Leading-edge height minus trailing-edge height at the tip is negative (nose down).
  float le_y = 0, te_y = 0, le_z = -1e9f, te_z = 1e9f;
  for (const Vec3& p : m.positions) {
    if (p.x < w.span - 1e-4f) continue;
    // The comma keeps both assignments under the if, so the height belongs to the same vertex as
    // the extreme z.
    if (p.z > le_z) le_z = p.z, le_y = p.y;
    if (p.z < te_z) te_z = p.z, te_y = p.y;
  }
  EXPECT_LT(le_y - te_y, -0.2f);
}

TEST(MeshAppend, TransformsTintsAndKeepsMirroredPartsOutward) {
  MeshData a = make_box({1, 1, 1}, Color::red());
  MeshData combined;
  combined.append(a, Mat4::translation({5, 0, 0}), Color{1, 1, 1, 0.5f});
  // The right-hand factor applies first: the box moves to x = 5 and is then mirrored to -5. In the
  // other order it would end at 5 and the minimum would be 4.5, not -5.5.
  combined.append(a, Mat4::scaling({-1, 1, 1}) * Mat4::translation({5, 0, 0}));
  EXPECT_EQ(combined.triangle_count(), 24u);
  Bounds b = combined.bounds();
  EXPECT_NEAR(b.min.x, -5.5f, 1e-5f);
  EXPECT_NEAR(b.max.x, 5.5f, 1e-5f);
  EXPECT_NEAR(signed_volume(combined), 2.0f, 1e-4f);
  EXPECT_EQ(normals_against_faces(combined), 0);
  EXPECT_EQ(combined.colors[0], (Color{1, 0, 0, 0.5f}));
  // A part without colours or normals joins a coloured, lit mesh: both get filled in.
  MeshData bare;
  bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  bare.indices = {0, 1, 2};
  combined.append(bare);
  EXPECT_EQ(combined.colors.size(), combined.positions.size());
  EXPECT_EQ(combined.normals.size(), combined.positions.size());
  EXPECT_EQ(combined.colors.back(), Color::white());
}

TEST(Triangulate, ConcaveOutlineCoversItsArea) {
  std::vector<Vec3> l = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}};
  auto t = triangulate_polygon(l);
  ASSERT_EQ(t.size(), 12u);  // n - 2 triangles
  float area = 0;
  for (size_t i = 0; i < t.size(); i += 3)
    area += 0.5f * Vec3::cross(l[t[i + 1]] - l[t[i]], l[t[i + 2]] - l[t[i]]).magnitude();
  // Unsigned areas cannot cancel, so a triangle laid across the notch would push the sum above the
  // 2 * 2 - 1 = 3 of the L.
  EXPECT_NEAR(area, 3.0f, 1e-5f);
}
