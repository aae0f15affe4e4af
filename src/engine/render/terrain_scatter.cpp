/*
 * Places mesh instances by drawing random points in a disc and rejecting those that fail the
 * height, slope, clearing or noise tests. Points are in world space, the field is read relative to
 * the terrain's position, and instances are stored relative to this object's position. Scattering
 * ends at the wanted count or when the attempts run out.
 */
#include "engine/render/terrain_scatter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"
#include "engine/render/instanced_mesh_renderer.h"

namespace eng {

void ScatterClearing::declare_fields(Fields<ScatterClearing>& f) {
  f.add("center", &ScatterClearing::center);
  f.add("size", &ScatterClearing::size);
  f.add("heading", &ScatterClearing::heading).units("degrees");
}

// Heading 0 points the length along +z and 90 along +x: there, a point 10 m east of the centre has
// along = 10 and across = 0. Points on the edge count as inside.
bool ScatterClearing::contains(Vec2 p) const {
  float a = heading * kDeg2Rad;
  Vec2 d = p - center;
  // Into the clearing's own axes: z along its heading, x across it.
  float along = d.x * std::sin(a) + d.y * std::cos(a);
  float across = d.x * std::cos(a) - d.y * std::sin(a);
  return std::fabs(across) <= size.x * 0.5f && std::fabs(along) <= size.y * 0.5f;
}

void TerrainScatter::declare_fields(Fields<TerrainScatter>& f) {
  f.add("terrain", &TerrainScatter::terrain);
  f.add("count", &TerrainScatter::count).range(0, 200000);
  f.add("attempts", &TerrainScatter::attempts).range(0, 10000000);
  f.add("seed", &TerrainScatter::seed);
  f.add("center", &TerrainScatter::center);
  f.add("radius", &TerrainScatter::radius).range(0, 1e6).units("m");
  f.add("min_height", &TerrainScatter::min_height).units("m");
  f.add("max_height", &TerrainScatter::max_height).units("m");
  f.add("min_up", &TerrainScatter::min_up).range(0, 1);
  f.add("noise_scale", &TerrainScatter::noise_scale).range(0, 1e6).units("m");
  f.add("noise_threshold", &TerrainScatter::noise_threshold).range(0, 1);
  f.add("scale_min", &TerrainScatter::scale_min).range(0, 1000);
  f.add("scale_max", &TerrainScatter::scale_max).range(0, 1000);
  f.add("shade_min", &TerrainScatter::shade_min).range(0, 4);
  f.add("shade_max", &TerrainScatter::shade_max).range(0, 4);
  f.add("sink", &TerrainScatter::sink).units("m");
  f.add("clear", &TerrainScatter::clear);
}

int TerrainScatter::scatter() {
  auto* renderer = get_component<InstancedMeshRenderer>();
  Terrain* ground = terrain.get();
  // All three are needed before any draw; without them nothing is placed and the count is 0.
  if (!renderer || !ground || !ground->field()) {
    log_warn("'{}': scattering needs an InstancedMeshRenderer beside it and a terrain", game_object().name);
    return 0;
  }
  const HeightField& field = *ground->field();
  Vec3 origin = ground->transform().position();
  Vec3 self = transform().position();  // instances are local to the renderer's object
  // The same seed replays the same draws. Shade, yaw and scale are drawn only for accepted points,
  // so changing a filter or the order of the draws moves the later instances too.
  Random rng(static_cast<uint64_t>(seed));
  int placed = 0;
  // The attempt limit ends the loop even when the filters reject every point, so fewer than count
  // may be placed.
  for (int attempt = 0; attempt < attempts && placed < count; ++attempt) {
    Vec2 p = center + rng.inside_unit_circle() * radius;
    // Only the terrain's position is taken into account, not a rotation or scale.
    float h = origin.y + field.height_at(p.x - origin.x, p.y - origin.z);
    if (h < min_height || h > max_height) continue;
    if (field.normal_at(p.x - origin.x, p.y - origin.z).y < min_up) continue;
    bool cleared = false;
    for (const auto& c : clear) cleared |= c.contains(p);
    if (cleared) continue;
    // Sampled in world coordinates, so scatters with the same noise_scale share the same clumps.
    if (noise_scale > 0 && perlin_noise(p.x / noise_scale + 3.1f, p.y / noise_scale + 7.7f) < noise_threshold) continue;
    float shade = rng.range(shade_min, shade_max);
    MeshInstance inst;
    inst.position = Vec3{p.x, h - sink, p.y} - self;
    inst.yaw = rng.range(0.0f, 360.0f);
    inst.scale = rng.range(scale_min, scale_max);
    inst.color = {shade, shade, shade * 0.95f, 1};
    // Nothing placed earlier is removed here, so each call to scatter() adds to the last.
    renderer->add_instance(inst);
    ++placed;
  }
  return placed;
}

}  // namespace eng
