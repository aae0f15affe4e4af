/*
 * Turns a height field into a grid of square-celled terrain chunks, each with several levels of
 * detail, and works out the ground colour at every vertex. The builder samples height, normal,
 * noise and farmland once per full-detail spot, passes them through the colour rules, and lets
 * coarser levels reuse those spots. Index lists are made once per level and shared by all chunks,
 * so the vertex order written by the builder must match the order the index pattern assumes.
 * Vertical skirts around each chunk hide the cracks where neighbours show different levels.
 * Nothing here keeps state between calls, and hashes replace random numbers, so equal input gives
 * equal terrain.
 */
#include "engine/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/noise.h"
#include "engine/render/packing.h"

namespace eng {

// Per axis at most one of the two differences is positive, and the zero wins when the point lies
// between the faces. A box from 0 to 10 and a point at 13 give 3 on that axis; a point inside
// gives 0 overall.
float distance_to_box(const Bounds& b, Vec3 p) {
  Vec3 d{std::max({b.min.x - p.x, 0.0f, p.x - b.max.x}), std::max({b.min.y - p.y, 0.0f, p.y - b.max.y}),
         std::max({b.min.z - p.z, 0.0f, p.z - b.max.z})};
  return d.magnitude();
}

// Each level covers twice the distance of the one before. With lod_distance 500, anything below
// 500 is level 0, 500 up to 1000 is level 1, and 1200 gives floor(log2(2.4)) + 1 = 2. Far chunks
// stay on the coarsest level.
int TerrainMesh::select_lod(float distance, float lod_distance) const {
  if (lod_count <= 1 || distance < lod_distance) return 0;
  int l = static_cast<int>(std::floor(std::log2(distance / lod_distance))) + 1;
  return std::clamp(l, 0, lod_count - 1);
}

namespace {

// The border of an (n + 1)^2 grid as one loop of 4n grid indices.
std::vector<uint32_t> perimeter(int n) {
  // Each side stops one short of its end, so every corner appears once. For n = 2 the loop is 0,
  // 1, 2, 5, 8, 7, 6, 3. Both lod_pattern and build_terrain_mesh walk this order, which is what
  // pairs a skirt vertex with its border vertex.
  std::vector<uint32_t> p;
  auto id = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
  for (int i = 0; i < n; ++i) p.push_back(id(i, 0));
  for (int j = 0; j < n; ++j) p.push_back(id(n, j));
  for (int i = n; i > 0; --i) p.push_back(id(i, n));
  for (int j = n; j > 0; --j) p.push_back(id(0, j));
  return p;
}

// A repeatable value 0..1 for a point (per facet colour variation).
float hash01(float x, float z) {
  // Points in the same 4 m square share a value. Going through a signed integer keeps negative
  // coordinates defined, since a negative float may not be converted straight to unsigned.
  auto xi = static_cast<uint32_t>(static_cast<int32_t>(std::floor(x * 0.25f)));
  auto zi = static_cast<uint32_t>(static_cast<int32_t>(std::floor(z * 0.25f)));
  uint32_t h = xi * 0x8da6b343u ^ zi * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Indices start at 0 for each level's own block of vertices, so a chunk's first_vertex has to be
// added when drawing. Grid vertices come first, then 4n skirt vertices in perimeter order.
std::vector<uint32_t> lod_pattern(int n) {
  std::vector<uint32_t> idx;
  auto id = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      uint32_t v00 = id(i, j), v10 = id(i + 1, j), v01 = id(i, j + 1), v11 = id(i + 1, j + 1);
      // Both triangles share the diagonal v00 to v11 and wind so that the cross product of their
      // edges points up: (1, 0, 0) x (0, 0, -1) = (0, 1, 0).
      idx.insert(idx.end(), {v01, v11, v00, v11, v10, v00});
    }
  }
  // Skirts face outward: a crack between two chunks is always seen from outside the chunk
  // whose skirt shows through it. The winding is checked on a unit grid, whatever the order
  // of the border loop.
  std::vector<uint32_t> p = perimeter(n);
  const auto skirt0 = static_cast<uint32_t>((n + 1) * (n + 1));
  const auto m = static_cast<uint32_t>(p.size());
  auto unit = [n](uint32_t grid_index, float y) {
    return Vec3{static_cast<float>(grid_index % static_cast<uint32_t>(n + 1)), y,
                static_cast<float>(grid_index / static_cast<uint32_t>(n + 1))};
  };
  const Vec3 centre{0.5f * static_cast<float>(n), 0, 0.5f * static_cast<float>(n)};
  for (uint32_t k = 0; k < m; ++k) {
    // The modulo joins the last border vertex back to the first, closing the skirt.
    uint32_t a = p[k], b = p[(k + 1) % m], sa = skirt0 + k, sb = skirt0 + (k + 1) % m;
    Vec3 pa = unit(a, 0), pb = unit(b, 0), psa = unit(a, -1), psb = unit(b, -1);
    Vec3 out = (pa + pb) * 0.5f - centre;
    if (Vec3::dot(face_normal(psa, psb, pa), out) > 0) idx.insert(idx.end(), {sa, sb, a, sb, b, a});
    else idx.insert(idx.end(), {sb, sa, a, b, sb, a});
  }
  return idx;
}

}  // namespace

TerrainMesh build_terrain_mesh(const HeightField& field, const TerrainLook& look, int chunk_quads) {
  TerrainMesh tm;
  // An invalid field returns the mesh as default-constructed, before any division by its chunk
  // counts.
  if (!field.valid()) return tm;
  // The size becomes a power of two from 8 to 128, so halving it per level stays exact: 3 gives 8,
  // 50 gives 64, 300 gives 128.
  int q = 8;
  while (q < chunk_quads && q < 128) q *= 2;
  tm.chunk_quads = q;
  // Rounds up to whole chunks. 101 columns are 100 quads, so with q = 64 there are 2 chunks and
  // 128 quads spread over the same width; the field is resampled, not padded.
  tm.chunks_x = std::max(1, (field.columns - 1 + q - 1) / q);
  tm.chunks_z = std::max(1, (field.rows - 1 + q - 1) / q);
  tm.chunk_size_x = field.size_x / static_cast<float>(tm.chunks_x);
  tm.chunk_size_z = field.size_z / static_cast<float>(tm.chunks_z);
  // Stops before a level would have fewer than 2 quads per side: q = 8 allows 8, 4 and 2, unless
  // kMaxLods ends it sooner.
  tm.lod_count = 0;
  while (tm.lod_count < TerrainMesh::kMaxLods && (q >> tm.lod_count) >= 2) ++tm.lod_count;
  for (int l = 0; l < tm.lod_count; ++l) {
    int n = q >> l;
    tm.lod_indices.push_back(lod_pattern(n));
    // Must equal what the vertex loop below writes per level; n = 8 gives 81 grid and 32 skirt
    // vertices, 113 in all.
    tm.lod_vertex_count.push_back(static_cast<uint32_t>((n + 1) * (n + 1) + 4 * n));
  }

  const float x0 = -field.size_x * 0.5f, z0 = -field.size_z * 0.5f;
  const float fine_x = tm.chunk_size_x / static_cast<float>(q), fine_z = tm.chunk_size_z / static_cast<float>(q);
  size_t total = 0;
  for (uint32_t c : tm.lod_vertex_count) total += c;
  tm.vertices.reserve(total * static_cast<size_t>(tm.chunks_x * tm.chunks_z));
  tm.chunks.resize(static_cast<size_t>(tm.chunks_x * tm.chunks_z));

  std::vector<Vec3> fine;
  std::vector<uint32_t> fine_attr;  // normal, colour, grain per full-detail spot
  std::vector<float> errors(static_cast<size_t>(tm.lod_count));
  for (int cz = 0; cz < tm.chunks_z; ++cz) {
    for (int cx = 0; cx < tm.chunks_x; ++cx) {
      TerrainMesh::Chunk& chunk = tm.chunks[static_cast<size_t>(cz * tm.chunks_x + cx)];
      const float bx = x0 + static_cast<float>(cx) * tm.chunk_size_x, bz = z0 + static_cast<float>(cz) * tm.chunk_size_z;
      // How far each level's border strays from the full-detail border: the skirt must cover it.
      for (int l = 0; l < tm.lod_count; ++l) {
        const int step = 1 << l;
        float err = 0;
        for (int e = 0; e < 4; ++e) {
          for (int k = 0; k < q; ++k) {
            // a and b are the coarse border vertices around spot k, and t is how far k lies
            // between them. With step 4, k = 6 falls between 4 and 8 at t = 0.5. Level 0 has step
            // 1, so its error is 0.
            int a = (k / step) * step, b = a + step;
            float t = static_cast<float>(k - a) / static_cast<float>(step);
            auto at = [&](int s) {
              float u = static_cast<float>(e < 2 ? s : (e == 2 ? 0 : q)), v = static_cast<float>(e < 2 ? (e == 0 ? 0 : q) : s);
              return field.height_at(bx + u * fine_x, bz + v * fine_z);
            };
            err = std::max(err, std::fabs(at(a) + (at(b) - at(a)) * t - at(k)));
          }
        }
        errors[static_cast<size_t>(l)] = err;
      }
      const float worst = *std::max_element(errors.begin(), errors.end());

      // The full-detail spots with their normal, colour and grains, made once: every coarser
      // level takes every 2^l-th of them.
      fine.assign(static_cast<size_t>((q + 1) * (q + 1)), Vec3{});
      fine_attr.assign(fine.size() * 3, 0);
      for (int j = 0; j <= q; ++j) {
        for (int i = 0; i <= q; ++i) {
          const size_t k = static_cast<size_t>(j * (q + 1) + i);
          const float x = bx + static_cast<float>(i) * fine_x, z = bz + static_cast<float>(j) * fine_z;
          const Vec3 p{x, field.height_at(x, z), z};
          fine[k] = p;
          Vec3 nrm = field.normal_at(p.x, p.z);
          // Two noise layers, the second about four times finer. The result shifts the colour
          // borders in terrain_ground, which treats 0.5 as neutral.
          float patch = 0.7f * perlin_noise(p.x / look.patch_size + 17.3f, p.z / look.patch_size + 5.1f) +
                        0.3f * perlin_noise(p.x / (look.patch_size * 0.23f) + 3.7f, p.z / (look.patch_size * 0.23f) + 9.2f);
          TerrainGround ground = terrain_ground(look, p.y, nrm.y, patch, farm_field(look, p.x, p.z, p.y, nrm.y));
          // Each spot a touch lighter or darker.
          float jitter = 1.0f + look.facet_jitter * (2.0f * hash01(p.x, p.z) - 1.0f);
          Color col{ground.color.r * jitter, ground.color.g * jitter, ground.color.b * jitter, 1};
          fine_attr[k * 3] = pack_normal(nrm);
          fine_attr[k * 3 + 1] = pack_color(col);
          fine_attr[k * 3 + 2] = pack_color(ground.grain);
        }
      }
      // The box covers the surface only, not the skirts below it. Coarser levels use a subset of
      // these spots, so it holds for them too.
      chunk.bounds = {fine[0], fine[0]};
      for (const Vec3& p : fine) chunk.bounds.encapsulate(p);
      for (int l = 0; l < tm.lod_count; ++l) {
        const int n = q >> l;
        chunk.first_vertex[l] = static_cast<uint32_t>(tm.vertices.size());
        std::vector<size_t> spot(static_cast<size_t>((n + 1) * (n + 1)));  // each vertex's full-detail spot
        for (int j = 0; j <= n; ++j)
          for (int i = 0; i <= n; ++i) spot[static_cast<size_t>(j * (n + 1) + i)] = static_cast<size_t>((j << l) * (q + 1) + (i << l));
        auto vertex = [&](size_t k, float drop) {
          const Vec3& p = fine[k];
          tm.vertices.push_back({p.x, p.y - drop, p.z, fine_attr[k * 3], fine_attr[k * 3 + 1], fine_attr[k * 3 + 2]});
        };
        for (size_t k : spot) vertex(k, 0);
        // A neighbour may show any level, so the gap can reach this level's error plus the worst
        // one; the factor and the extra metre are margin. Errors of 2 and 4 give 1 + 1.5 * 6 = 10
        // m.
        const float depth = 1.0f + 1.5f * (errors[static_cast<size_t>(l)] + worst);
        for (uint32_t k : perimeter(n)) vertex(spot[k], depth);
      }
    }
  }
  return tm;
}

bool chunk_on_shore(const TerrainMesh::Chunk& chunk, const TerrainLook& look) {
  // Tests the lowest surface point, so one low corner is enough.
  return chunk.bounds.min.y < look.wet_height;
}

void TerrainLook::declare_fields(Fields<TerrainLook>& f) {
  f.add("sea_floor", &TerrainLook::sea_floor);
  f.add("sand", &TerrainLook::sand);
  f.add("wet_sand", &TerrainLook::wet_sand);
  f.add("grass", &TerrainLook::grass);
  f.add("grass_dark", &TerrainLook::grass_dark);
  f.add("grass_dry", &TerrainLook::grass_dry);
  f.add("rock", &TerrainLook::rock);
  f.add("snow", &TerrainLook::snow);
  f.add("field_a", &TerrainLook::field_a);
  f.add("field_b", &TerrainLook::field_b);
  f.add("field_c", &TerrainLook::field_c);
  f.add("field_share", &TerrainLook::field_share).range(0, 1);
  f.add("field_height", &TerrainLook::field_height).units("m");
  f.add("field_size", &TerrainLook::field_size).units("m");
  f.add("field_heading", &TerrainLook::field_heading).units("degrees");
  f.add("sand_height", &TerrainLook::sand_height).units("m");
  f.add("snow_height", &TerrainLook::snow_height).units("m");
  f.add("rock_slope", &TerrainLook::rock_slope).range(0, 1);
  // build_terrain_mesh divides positions by patch_size, so it must not be zero.
  f.add("patch_size", &TerrainLook::patch_size).range(1, 1e5).units("m");
  f.add("facet_jitter", &TerrainLook::facet_jitter).range(0, 1);
  f.add("wet_height", &TerrainLook::wet_height).range(0, 100).units("m");
  f.add("foam_height", &TerrainLook::foam_height).range(0, 10).units("m");
}

namespace {

// The edges may run high to low, which reverses the ramp: edges 100 and 80 give 1 at 80, 0.5 at 90
// and 0 at 100. Callers below rely on this.
float smooth_step(float e0, float e1, float x) {
  float t = mathf::clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A repeatable value 0..1 for an integer cell and a salt.
float cell_hash(int32_t i, int32_t j, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(i) * 0x27d4eb2du ^ static_cast<uint32_t>(j) * 0x165667b1u ^ salt * 0x9e3779b9u;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Metres of hedge and track between two fields, where the field shades into the grass.
constexpr float kHedgeWidth = 14;
// Fields keep to ground flatter than this (the y of its normal).
constexpr float kFieldFlatness = 0.96f;

}  // namespace

FarmField farm_field(const TerrainLook& look, float x, float z, float height, float normal_y) {
  FarmField out;
  if (look.field_share <= 0 || look.field_size.x <= 0 || look.field_size.y <= 0) return out;
  const float a = look.field_heading * kDeg2Rad;
  // Positions are turned by the heading first, then measured in fields, so the whole part names
  // the field and the fraction is the place within it.
  const float u = (std::cos(a) * x - std::sin(a) * z) / look.field_size.x;
  const float v = (std::sin(a) * x + std::cos(a) * z) / look.field_size.y;
  const auto ci = static_cast<int32_t>(std::floor(u)), cj = static_cast<int32_t>(std::floor(v));
  if (cell_hash(ci, cj, 1) >= look.field_share) return out;
  // Distance in metres to the field's nearest edge: the hedge softens it.
  const float fu = u - std::floor(u), fv = v - std::floor(v);
  const float edge = std::min(std::min(fu, 1 - fu) * look.field_size.x, std::min(fv, 1 - fv) * look.field_size.y);
  // A different salt from the test above keeps the choice of crop independent of whether the cell
  // is farmed.
  const float crop = cell_hash(ci, cj, 2);
  out.color = crop < 0.34f ? look.field_a : (crop < 0.67f ? look.field_b : look.field_c);
  // The factors multiply, so any one at zero removes the field. The share is half at 7 m from the
  // edge, and fades out between 0.8 and 1.0 of field_height, on steeper ground and near the sand.
  out.share = smooth_step(0, kHedgeWidth, edge) * smooth_step(look.field_height, look.field_height * 0.8f, height) *
              smooth_step(kFieldFlatness - 0.02f, kFieldFlatness + 0.01f, normal_y) *
              smooth_step(look.sand_height + 2, look.sand_height + 8, height);
  return out;
}

// Later layers cover earlier ones, so the order of the blends decides what wins: rock hides
// fields, snow hides rock, and sand and sea floor go over everything.
TerrainGround terrain_ground(const TerrainLook& look, float h, float normal_y, float patch, const FarmField& field) {
  // Grass darkens in patches and dries toward the heights; farmland lies over it.
  Color ground = Color::lerp(look.grass, look.grass_dark, smooth_step(0.42f, 0.6f, patch));
  ground = Color::lerp(ground, look.grass_dry, 0.8f * smooth_step(look.snow_height * 0.55f, look.snow_height, h + (patch - 0.5f) * 120));
  ground = Color::lerp(ground, field.color, field.share);
  // Steep ground shows rock.
  const float rock = smooth_step(look.rock_slope + 0.05f, look.rock_slope - 0.05f, normal_y);
  ground = Color::lerp(ground, look.rock, rock);
  // Snow on the peaks where it can lie.
  const float snow = smooth_step(look.snow_height - 20, look.snow_height + 20, h + (patch - 0.5f) * 60) * smooth_step(0.55f, 0.7f, normal_y);
  ground = Color::lerp(ground, look.snow, snow);
  // Sand along the shore, sea floor below.
  const float beach = look.sand_height + (patch - 0.5f) * 3.0f;
  const float land = smooth_step(beach - 0.5f, beach + 1.5f, h);
  const float dry = smooth_step(-3.0f, 0.0f, h);
  Color c = Color::lerp(look.sand, ground, land);
  c = Color::lerp(look.sea_floor, c, dry);
  c.a = 1;
  // The grains follow the same shares: grass and fields on the land, rock on the steep ground,
  // sand on the shore; snow and the sea floor are smooth.
  const float covered = (1 - snow) * land * dry;
  const float soil = covered * (1 - rock);
  // Red is grass, green rock, blue sand and alpha farmland. Together they come to at most 1, and
  // whatever is missing is smooth ground; at 3 m below the sea surface all four are 0.
  Color grain{soil * (1 - field.share), covered * rock, (1 - land) * dry, soil * field.share};
  return {c, grain};
}

}  // namespace eng
