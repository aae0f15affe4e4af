/*
 * Turns a height field into chunk vertices and shared index patterns. build_terrain_mesh() first
 * makes one pattern per level, then for each chunk measures how far coarse borders stray from the
 * true ground, and finally writes each level's grid followed by its skirt. lod_pattern() and the
 * vertex writer both walk the border with perimeter(), and must keep doing so, since a skirt
 * vertex is matched to its border vertex only by its place in that loop.
 */
#include "engine/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/noise.h"
#include "engine/render/packing.h"

namespace eng {

// On each axis at most one difference is positive, and inside the box's span the 0 wins. For a box
// spanning x 0 to 10, a point at x = 13 gives max(-13, 0, 3) = 3.
float distance_to_box(const Bounds& b, Vec3 p) {
  Vec3 d{std::max({b.min.x - p.x, 0.0f, p.x - b.max.x}), std::max({b.min.y - p.y, 0.0f, p.y - b.max.y}),
         std::max({b.min.z - p.z, 0.0f, p.z - b.max.z})};
  return d.magnitude();
}

// With lod_distance 850, anything nearer is level 0, 850 gives log2(1) + 1 = level 1, 1700 level 2
// and 3400 level 3, up to the coarsest level there is. The early return also keeps log2 away from
// 0.
int TerrainMesh::select_lod(float distance, float lod_distance) const {
  if (lod_count <= 1 || distance < lod_distance) return 0;
  int l = static_cast<int>(std::floor(std::log2(distance / lod_distance))) + 1;
  return std::clamp(l, 0, lod_count - 1);
}

namespace {

// The border of an (n + 1)^2 grid as one loop of 4n grid indices.
std::vector<uint32_t> perimeter(int n) {
  std::vector<uint32_t> p;
  auto id = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
  // Each side stops short of its far corner, which the next side adds, so no corner appears twice:
  // n = 2 gives 0, 1, 2, 5, 8, 7, 6, 3.
  for (int i = 0; i < n; ++i) p.push_back(id(i, 0));
  for (int j = 0; j < n; ++j) p.push_back(id(n, j));
  for (int i = n; i > 0; --i) p.push_back(id(i, n));
  for (int j = n; j > 0; --j) p.push_back(id(0, j));
  return p;
}

// A repeatable value 0..1 for a point (per facet colour variation).
float hash01(float x, float z) {
  // Points in the same 4 m cell share a value. The cast goes through int32_t because converting a
  // negative float straight to unsigned is undefined; x = -1 falls in cell -1, which then wraps.
  auto xi = static_cast<uint32_t>(static_cast<int32_t>(std::floor(x * 0.25f)));
  auto zi = static_cast<uint32_t>(static_cast<int32_t>(std::floor(z * 0.25f)));
  uint32_t h = xi * 0x8da6b343u ^ zi * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Indices count from the chunk's first vertex at this level: six per quad, then six per border
// segment. For n = 2 that is 24 + 48 = 72 indices over 9 + 8 = 17 vertices.
std::vector<uint32_t> lod_pattern(int n) {
  std::vector<uint32_t> idx;
  auto id = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      uint32_t v00 = id(i, j), v10 = id(i + 1, j), v01 = id(i, j + 1), v11 = id(i + 1, j + 1);
      // Both end on v00: with the last vertex providing flat attributes, the quad is one facet.
      idx.insert(idx.end(), {v01, v11, v00, v11, v10, v00});
    }
  }
  // Skirts face outward: a crack between two chunks is always seen from outside the chunk
  // whose skirt shows through it. The winding is checked on a unit grid, whatever the order
  // of the border loop.
  std::vector<uint32_t> p = perimeter(n);
  // Skirt vertices follow the whole grid, the k-th hanging under border vertex p[k].
  const auto skirt0 = static_cast<uint32_t>((n + 1) * (n + 1));
  const auto m = static_cast<uint32_t>(p.size());
  // Turns a grid index back into column and row: with n = 2, index 5 is column 5 % 3 = 2, row 5 /
  // 3 = 1.
  auto unit = [n](uint32_t grid_index, float y) {
    return Vec3{static_cast<float>(grid_index % static_cast<uint32_t>(n + 1)), y,
                static_cast<float>(grid_index / static_cast<uint32_t>(n + 1))};
  };
  const Vec3 centre{0.5f * static_cast<float>(n), 0, 0.5f * static_cast<float>(n)};
  for (uint32_t k = 0; k < m; ++k) {
    // The modulo joins the last border vertex to the first and closes the strip.
    uint32_t a = p[k], b = p[(k + 1) % m], sa = skirt0 + k, sb = skirt0 + (k + 1) % m;
    Vec3 pa = unit(a, 0), pb = unit(b, 0), psa = unit(a, -1), psb = unit(b, -1);
    Vec3 out = (pa + pb) * 0.5f - centre;
    // The sign of the dot product tells whether this winding faces away from the centre; if not,
    // the other one is used. Either way both triangles end on a, so the segment takes that border
    // vertex's normal and colour.
    if (Vec3::dot(face_normal(psa, psb, pa), out) > 0) idx.insert(idx.end(), {sa, sb, a, sb, b, a});
    else idx.insert(idx.end(), {sb, sa, a, b, sb, a});
  }
  return idx;
}

}  // namespace

TerrainMesh build_terrain_mesh(const HeightField& field, const TerrainLook& look, int chunk_quads) {
  TerrainMesh tm;
  if (!field.valid()) return tm;
  // Rounds up to a power of two from 8 to 128 (20 becomes 32), so that every level halves the one
  // before exactly.
  int q = 8;
  while (q < chunk_quads && q < 128) q *= 2;
  tm.chunk_quads = q;
  // Rounds up so a partial chunk still counts: with q = 32, 257 columns (256 quads) make 8 chunks
  // and 258 make 9. The chunks then share the field's size evenly, so their vertices need not fall
  // on its samples.
  tm.chunks_x = std::max(1, (field.columns - 1 + q - 1) / q);
  tm.chunks_z = std::max(1, (field.rows - 1 + q - 1) / q);
  tm.chunk_size_x = field.size_x / static_cast<float>(tm.chunks_x);
  tm.chunk_size_z = field.size_z / static_cast<float>(tm.chunks_z);
  // Stops before a level would have a single quad per side: q = 8 gives 8, 4 and 2, three levels,
  // while q = 128 stops at the limit of six.
  tm.lod_count = 0;
  while (tm.lod_count < TerrainMesh::kMaxLods && (q >> tm.lod_count) >= 2) ++tm.lod_count;
  for (int l = 0; l < tm.lod_count; ++l) {
    int n = q >> l;
    tm.lod_indices.push_back(lod_pattern(n));
    // Grid plus one skirt vertex per border vertex: n = 8 gives 81 + 32 = 113.
    tm.lod_vertex_count.push_back(static_cast<uint32_t>((n + 1) * (n + 1) + 4 * n));
  }

  // The terrain is centred on its object, so local x and z run from minus half the size to plus
  // half.
  const float x0 = -field.size_x * 0.5f, z0 = -field.size_z * 0.5f;
  const float fine_x = tm.chunk_size_x / static_cast<float>(q), fine_z = tm.chunk_size_z / static_cast<float>(q);
  size_t total = 0;
  for (uint32_t c : tm.lod_vertex_count) total += c;
  tm.vertices.reserve(total * static_cast<size_t>(tm.chunks_x * tm.chunks_z));
  tm.chunks.resize(static_cast<size_t>(tm.chunks_x * tm.chunks_z));

  std::vector<Vec3> grid;
  std::vector<float> errors(static_cast<size_t>(tm.lod_count));
  for (int cz = 0; cz < tm.chunks_z; ++cz) {
    for (int cx = 0; cx < tm.chunks_x; ++cx) {
      TerrainMesh::Chunk& chunk = tm.chunks[static_cast<size_t>(cz * tm.chunks_x + cx)];
      const float bx = x0 + static_cast<float>(cx) * tm.chunk_size_x, bz = z0 + static_cast<float>(cz) * tm.chunk_size_z;
      // How far each level's border strays from the full-detail border: the skirt must cover it.
      for (int l = 0; l < tm.lod_count; ++l) {
        // Full-detail quads covered by one quad of this level.
        const int step = 1 << l;
        float err = 0;
        // Sides 0 and 1 run along x at the first and last row; sides 2 and 3 run along z at the
        // first and last column.
        for (int e = 0; e < 4; ++e) {
          for (int k = 0; k < q; ++k) {
            // a and b are the coarse vertices around k: with step 4, k = 5 lies between 4 and 8 at
            // t = 0.25. The step divides q, so b never passes the chunk's edge.
            int a = (k / step) * step, b = a + step;
            float t = static_cast<float>(k - a) / static_cast<float>(step);
            auto at = [&](int s) {
              float u = static_cast<float>(e < 2 ? s : (e == 2 ? 0 : q)), v = static_cast<float>(e < 2 ? (e == 0 ? 0 : q) : s);
              return field.height_at(bx + u * fine_x, bz + v * fine_z);
            };
            // The gap between the coarse edge's straight line and the ground at k; at level 0 it
            // is zero.
            err = std::max(err, std::fabs(at(a) + (at(b) - at(a)) * t - at(k)));
          }
        }
        errors[static_cast<size_t>(l)] = err;
      }
      // A neighbour may be drawn at any level, so its worst border error matters as well as this
      // level's own.
      const float worst = *std::max_element(errors.begin(), errors.end());

      bool first = true;
      for (int l = 0; l < tm.lod_count; ++l) {
        const int n = q >> l;
        const float sx = tm.chunk_size_x / static_cast<float>(n), sz = tm.chunk_size_z / static_cast<float>(n);
        // Recorded before anything is added; the shared index pattern is offset by it.
        chunk.first_vertex[l] = static_cast<uint32_t>(tm.vertices.size());
        grid.assign(static_cast<size_t>((n + 1) * (n + 1)), Vec3{});
        for (int j = 0; j <= n; ++j)
          for (int i = 0; i <= n; ++i) {
            float x = bx + static_cast<float>(i) * sx, z = bz + static_cast<float>(j) * sz;
            grid[static_cast<size_t>(j * (n + 1) + i)] = {x, field.height_at(x, z), z};
          }
        auto g = [&](int i, int j) { return grid[static_cast<size_t>(j * (n + 1) + i)]; };
        std::vector<uint32_t> attr(grid.size() * 2);  // normal, colour per vertex
        for (int j = 0; j <= n; ++j) {
          for (int i = 0; i <= n; ++i) {
            // The quad this vertex provokes (border vertices borrow the nearest quad's).
            int qi = std::min(i, n - 1), qj = std::min(j, n - 1);
            Vec3 v00 = g(qi, qj), v10 = g(qi + 1, qj), v01 = g(qi, qj + 1), v11 = g(qi + 1, qj + 1);
            // Adding both triangles' normals gives the quad one normal even when its corners are
            // not in a plane.
            Vec3 nrm = (face_normal(v01, v11, v00) + face_normal(v11, v10, v00)).normalized();
            // Without a usable direction the facet counts as level ground.
            if (nrm == Vec3::zero()) nrm = Vec3::up();
            float h = 0.25f * (v00.y + v10.y + v01.y + v11.y);
            Vec3 mid = (v00 + v11) * 0.5f;
            // Broad patches mixed with finer ones about a quarter their size; the weights add up
            // to 1, so the mix keeps the noise's own range.
            float patch = 0.7f * perlin_noise(mid.x / look.patch_size + 17.3f, mid.z / look.patch_size + 5.1f) +
                          0.3f * perlin_noise(mid.x / (look.patch_size * 0.23f) + 3.7f, mid.z / (look.patch_size * 0.23f) + 9.2f);
            Color col = terrain_color(look, h, nrm.y, patch);
            // Each facet a touch lighter or darker, the same at every level of detail for a spot.
            float jitter = 1.0f + look.facet_jitter * (2.0f * hash01(mid.x, mid.z) - 1.0f);
            col = Color{col.r * jitter, col.g * jitter, col.b * jitter, 1};
            size_t k = static_cast<size_t>(j * (n + 1) + i);
            attr[k * 2] = pack_normal(nrm);
            attr[k * 2 + 1] = pack_color(col);
          }
        }
        for (size_t k = 0; k < grid.size(); ++k) {
          const Vec3& p = grid[k];
          tm.vertices.push_back({p.x, p.y, p.z, attr[k * 2], attr[k * 2 + 1]});
          // Starts the box at a real vertex, so that it is not stretched to take in the origin.
          // Skirt vertices are left out of it.
          if (first) {
            chunk.bounds = {p, p};
            first = false;
          }
          chunk.bounds.encapsulate(p);
        }
        // Covers this level's error plus the worst a neighbour can have along the shared border,
        // with half as much again and a metre to spare. Errors of 0, 0.4 and 1.2 give level 1 a
        // depth of 1 + 1.5 * (0.4 + 1.2) = 3.4.
        const float depth = 1.0f + 1.5f * (errors[static_cast<size_t>(l)] + worst);
        for (uint32_t k : perimeter(n)) {
          const Vec3& p = grid[k];
          // The skirt copies the border vertex's normal and colour, so where it shows through a
          // crack it matches the ground above.
          tm.vertices.push_back({p.x, p.y - depth, p.z, attr[k * 2], attr[k * 2 + 1]});
        }
      }
    }
  }
  return tm;
}

void TerrainLook::declare_fields(Fields<TerrainLook>& f) {
  f.add("sea_floor", &TerrainLook::sea_floor);
  f.add("sand", &TerrainLook::sand);
  f.add("grass", &TerrainLook::grass);
  f.add("grass_dark", &TerrainLook::grass_dark);
  f.add("grass_dry", &TerrainLook::grass_dry);
  f.add("rock", &TerrainLook::rock);
  f.add("snow", &TerrainLook::snow);
  f.add("sand_height", &TerrainLook::sand_height).units("m");
  f.add("snow_height", &TerrainLook::snow_height).units("m");
  f.add("rock_slope", &TerrainLook::rock_slope).range(0, 1);
  f.add("patch_size", &TerrainLook::patch_size).range(1, 1e5).units("m");
  f.add("facet_jitter", &TerrainLook::facet_jitter).range(0, 1);
}

// Layers are laid one over another, so order matters: sand replaces even rock near the shore, and
// the sea floor replaces everything deep enough.
Color terrain_color(const TerrainLook& look, float h, float normal_y, float patch) {
  // A smooth step from 0 at e0 to 1 at e1. The edges may be given in falling order: for rock_slope
  // 0.78 they are 0.83 and 0.73, so a flatter normal gives 0 and a steeper one 1. They must
  // differ, as their difference divides.
  auto blend = [](float e0, float e1, float x) {
    float t = mathf::clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
  };
  // Grass darkens in patches and dries toward the heights.
  Color ground = Color::lerp(look.grass, look.grass_dark, blend(0.42f, 0.6f, patch));
  // The patch value shifts the height by up to 60 m either way, so the dry line wanders instead of
  // following a contour.
  ground = Color::lerp(ground, look.grass_dry, 0.8f * blend(look.snow_height * 0.55f, look.snow_height, h + (patch - 0.5f) * 120));
  // Steep ground shows rock.
  ground = Color::lerp(ground, look.rock, blend(look.rock_slope + 0.05f, look.rock_slope - 0.05f, normal_y));
  // Snow on the peaks where it can lie.
  float snow = blend(look.snow_height - 20, look.snow_height + 20, h + (patch - 0.5f) * 60) * blend(0.55f, 0.7f, normal_y);
  // The height and slope factors are multiplied, so a steep face stays bare however high it is.
  ground = Color::lerp(ground, look.snow, snow);
  // Sand along the shore, sea floor below.
  float beach = look.sand_height + (patch - 0.5f) * 3.0f;
  // With patch 0.5 and sand_height 4 the change runs from 3.5 m to 5.5 m, half sand and half
  // ground at 4.5 m.
  Color c = Color::lerp(look.sand, ground, blend(beach - 0.5f, beach + 1.5f, h));
  c = Color::lerp(look.sea_floor, c, blend(-3.0f, 0.0f, h));
  c.a = 1;
  return c;
}

}  // namespace eng
