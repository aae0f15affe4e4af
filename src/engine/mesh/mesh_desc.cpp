/*
 * Turns a tree of shape descriptions into one mesh. Each node builds its own shape, joins its
 * parts to it, then places the whole in its parent's space, so transforms nest from the leaves up.
 * The first failure stops the build and travels back as a message that names the path to the bad
 * part. shared_mesh puts a table in front of this, keyed by the description's JSON text, so equal
 * descriptions share a mesh while someone holds it.
 */
#include "engine/mesh/mesh_desc.h"

#include <cmath>
#include <map>

#include "engine/mesh/aero_shapes.h"
#include "engine/mesh/shapes.h"

namespace eng {

// These registrations also decide the key in shared_mesh: a member left out here would not tell
// two descriptions apart, and both would get the same mesh.
void MeshDesc::declare_fields(Fields<MeshDesc>& f) {
  f.add("shape", &MeshDesc::shape).doc("box, cylinder, cone, sphere, capsule, wing, lathe, extrusion, plane, disc, quad or empty");
  f.add("size", &MeshDesc::size).units("m");
  f.add("radius", &MeshDesc::radius).range(0, 1e5).units("m");
  f.add("height", &MeshDesc::height).range(0, 1e5).units("m");
  f.add("segments", &MeshDesc::segments).range(3, 128);
  f.add("rings", &MeshDesc::rings).range(1, 64);
  f.add("root_chord", &MeshDesc::root_chord).range(0, 1e4).units("m");
  f.add("tip_chord", &MeshDesc::tip_chord).range(0, 1e4).units("m");
  f.add("span", &MeshDesc::span).range(0, 1e4).units("m").doc("root to tip of one panel");
  f.add("sweep", &MeshDesc::sweep).range(-80, 80).units("deg");
  f.add("dihedral", &MeshDesc::dihedral).range(-80, 80).units("deg");
  f.add("thickness", &MeshDesc::thickness).range(0.001, 1).doc("fraction of the chord");
  f.add("camber", &MeshDesc::camber).range(-0.2, 0.2).doc("fraction of the chord");
  f.add("incidence", &MeshDesc::incidence).range(-90, 90).units("deg");
  f.add("twist", &MeshDesc::twist).range(-90, 90).units("deg");
  f.add("chord_segments", &MeshDesc::chord_segments).range(2, 32);
  f.add("span_segments", &MeshDesc::span_segments).range(1, 64);
  f.add("mirror", &MeshDesc::mirror).doc("wing: add the matching left panel");
  f.add("profile", &MeshDesc::profile).doc("lathe stations [z, radius, centre height]");
  f.add("ellipse", &MeshDesc::ellipse).doc("lathe cross-section width and height scale");
  f.add("outline", &MeshDesc::outline).doc("extrusion outline [x, y]");
  f.add("depth", &MeshDesc::depth).range(0, 1e5).units("m");
  f.add("color", &MeshDesc::color);
  f.add("flat", &MeshDesc::flat);
  f.add("position", &MeshDesc::position).units("m");
  f.add("rotation", &MeshDesc::rotation);
  f.add("scale", &MeshDesc::scale);
  f.add("parts", &MeshDesc::parts);
}

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds the node and its parts to out, or returns false with error set and out untouched, since out
// is written only at the end. `where` grows with depth, giving messages such as "parts/1: parts/0:
// unknown shape".
bool build_into(const MeshDesc& d, MeshData& out, std::string& error, const std::string& where) {
  if (!finite(d.position) || !finite(d.scale) || !finite(d.size)) {
    error = where + "position, scale and size must be finite";
    return false;
  }
  MeshData shape;
  const Color c = d.color;
  const int seg = std::clamp(d.segments, 3, 128);
  // A node without a shape is a pure group: its own mesh stays empty and only its parts count.
  if (d.shape.empty()) {
    if (d.parts.empty()) {
      error = where + "a mesh needs a shape or parts";
      return false;
    }
  } else if (d.shape == "box") {
    shape = make_box(d.size, c);
  } else if (d.shape == "cylinder") {
    shape = make_cylinder(d.radius, d.height, seg, c);
  } else if (d.shape == "cone") {
    shape = make_cone(d.radius, d.height, seg, c);
  } else if (d.shape == "sphere") {
    shape = make_sphere(d.radius, seg, std::max(d.rings, 2), c);
  } else if (d.shape == "capsule") {
    shape = make_capsule(d.radius, d.height, seg, d.rings, c);
  } else if (d.shape == "plane") {
    shape = make_plane({d.size.x, d.size.z}, 1, 1, c);
  } else if (d.shape == "disc") {
    shape = make_disc(d.radius, seg, c);
  } else if (d.shape == "quad") {
    shape = make_quad({d.size.x, d.size.y}, c);
  } else if (d.shape == "wing") {
    WingParams w;
    w.root_chord = d.root_chord;
    w.tip_chord = d.tip_chord;
    w.span = d.span;
    w.sweep = d.sweep;
    w.dihedral = d.dihedral;
    w.thickness = d.thickness;
    w.camber = d.camber;
    w.incidence = d.incidence;
    w.twist = d.twist;
    w.chord_segments = d.chord_segments;
    w.span_segments = d.span_segments;
    w.mirror = d.mirror;
    // A zero tip_chord is allowed: the tip section then collapses to one point, which loft turns
    // into a single vertex.
    if (w.root_chord <= 0 || w.span <= 0) {
      error = where + "a wing needs a positive root_chord and span";
      return false;
    }
    shape = make_wing(w, c);
  } else if (d.shape == "lathe") {
    if (d.profile.size() < 2) {
      error = where + "a lathe needs at least two profile stations";
      return false;
    }
    std::vector<LatheStation> st;
    // The profile's x, y, z are read as length, radius and centre height, in the member order of
    // LatheStation.
    for (const Vec3& p : d.profile) st.push_back({p.x, p.y, p.z});
    shape = make_lathe(st, seg, d.ellipse, c);
  } else if (d.shape == "extrusion") {
    if (d.outline.size() < 3) {
      error = where + "an extrusion needs an outline of at least three points";
      return false;
    }
    shape = make_extrusion(d.outline, d.depth, c);
  } else {
    error = where + "unknown shape \"" + d.shape + "\"";
    return false;
  }
  // Runs before the parts are joined, so the flag facets this node's own shape and each part
  // follows its own.
  if (d.flat && !shape.positions.empty()) shape = shape.flat_shaded();

  MeshData local = std::move(shape);
  for (size_t i = 0; i < d.parts.size(); ++i) {
    MeshData part;
    if (!build_into(d.parts[i], part, error, where + "parts/" + std::to_string(i) + ": ")) return false;
    // No transform here, because the recursive call has already placed the part. A part at x = 1
    // under a node at x = 5 with scale 2 and no rotation ends at x = 7.
    local.append(part);
  }
  // The rotation is normalised so that size comes from scale alone. A negative scale on one axis
  // mirrors the node, and append keeps its faces outward.
  out.append(local, Mat4::trs(d.position, d.rotation.normalized(), d.scale));
  return true;
}

}  // namespace

std::shared_ptr<const MeshData> build_mesh(const MeshDesc& desc, std::string* error) {
  auto mesh = std::make_shared<MeshData>();
  std::string message;
  if (!build_into(desc, *mesh, message, "")) {
    if (error) *error = message;
    return nullptr;
  }
  return mesh;
}

std::shared_ptr<const MeshData> shared_mesh(const MeshDesc& desc, std::string* error) {
  // Weak pointers, so the table keeps no mesh alive; once the last holder lets go, the next
  // request rebuilds it and replaces the entry.
  static std::map<std::string, std::weak_ptr<const MeshData>> cache;
  static size_t prune_at = 64;
  Json j;
  fields_of<MeshDesc>().write_object(&desc, j);
  std::string key = j.dump();
  auto it = cache.find(key);
  if (it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  auto mesh = build_mesh(desc, error);
  if (!mesh) return nullptr;
  // Drop the entries of meshes nobody holds any more before the table grows.
  if (cache.size() >= prune_at) {
    std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    // Doubling spaces out the sweeps: if 50 entries survive, the next one waits for 100; if 10
    // survive, for 64.
    prune_at = std::max<size_t>(64, cache.size() * 2);
  }
  // Only successful builds get here, so a bad description is tried again and reports its error on
  // each call.
  cache[key] = mesh;
  return mesh;
}

}  // namespace eng
