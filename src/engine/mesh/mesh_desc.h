#pragma once
// A mesh described by parameters, so content can say {"shape": "wing", "span": 5, ...} instead
// of shipping vertices. A description may have parts, each placed by its own position,
// rotation and scale inside its parent, so a whole aircraft is one mesh drawn in one call.
// Headless.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/mesh/mesh_data.h"

namespace eng {

struct MeshDesc {
  // "box", "cylinder", "cone", "sphere", "capsule", "wing", "lathe", "extrusion", "plane",
  // "disc", "quad", or "" for a group of parts only.
  std::string shape;
  Vec3 size{1, 1, 1};        // box; plane and quad use x and z / x and y
  float radius = 0.5f;       // cylinder, cone, sphere, capsule, disc
  float height = 1.0f;       // cylinder, cone, capsule
  int segments = 12;         // around curved shapes (3..128)
  int rings = 6;             // sphere bands pole to pole, capsule bands per end (1..64)
  // wing (see WingParams)
  float root_chord = 2.0f, tip_chord = 1.0f, span = 5.0f;
  float sweep = 0, dihedral = 0, thickness = 0.12f, camber = 0.02f, incidence = 0, twist = 0;
  int chord_segments = 4, span_segments = 1;
  bool mirror = false;
  // lathe: stations [z, radius, centre height] along the body; ellipse scales the section
  std::vector<Vec3> profile;
  Vec2 ellipse{1, 1};
  // extrusion: outline [x, y] extruded along z by depth
  std::vector<Vec2> outline;
  float depth = 1.0f;

  Color color = Color::white();
  bool flat = true;  // faceted shading; false keeps smooth normals on curved surfaces
  Vec3 position;     // placement inside the parent (or of the whole mesh at the top)
  Quat rotation;
  Vec3 scale{1, 1, 1};
  std::vector<MeshDesc> parts;

  static void declare_fields(Fields<MeshDesc>& f);
};

// Builds the mesh; on a bad description returns null and says why in `error`.
std::shared_ptr<const MeshData> build_mesh(const MeshDesc& desc, std::string* error = nullptr);
// The same, shared: identical descriptions (compared by their JSON form) return one mesh for as
// long as anyone holds it.
std::shared_ptr<const MeshData> shared_mesh(const MeshDesc& desc, std::string* error = nullptr);

}  // namespace eng
