#pragma once
// Procedural primitives. All are centred on the origin, closed (except the flat ones), wound
// clockwise as seen from outside, with smooth normals on curved sides and flat caps; colour
// them per vertex and combine them with MeshData::append. Use MeshData::flat_shaded() for
// the faceted look.
#include <vector>

#include "engine/mesh/mesh_data.h"

namespace eng {

MeshData make_box(Vec3 size, Color color = Color::white());
// Axis along y; `segments` around (at least 3).
MeshData make_cylinder(float radius, float height, int segments = 12, Color color = Color::white());
// Base at y = -height/2, apex at +height/2.
MeshData make_cone(float radius, float height, int segments = 12, Color color = Color::white());
// `rings` bands from pole to pole (at least 2).
MeshData make_sphere(float radius, int segments = 12, int rings = 8, Color color = Color::white());
// Total height along y (at least 2 * radius); `rings` bands per hemisphere.
MeshData make_capsule(float radius, float height, int segments = 12, int rings = 3, Color color = Color::white());
// A flat grid in the xz plane facing up (+y), uvs 0..1; not closed.
MeshData make_plane(Vec2 size, int divisions_x = 1, int divisions_z = 1, Color color = Color::white());
// A flat disc in the xz plane facing up; not closed.
MeshData make_disc(float radius, int segments = 16, Color color = Color::white());
// A quad in the xy plane facing -z (toward a camera in front of it), uvs 0..1; not closed.
MeshData make_quad(Vec2 size, Color color = Color::white());

}  // namespace eng
