/*
 * Computes terrain heights from a description and shares the finished grids. For each sample,
 * layered noise is shaped into hills, masked by a coast if the terrain is an island, and then
 * pulled toward the levelled rectangles. Random offsets depend only on the seed, which keeps
 * results repeatable. The layers, the coast offset and the levels of the flats are worked out once
 * before the grid loop and reused for every sample. shared_height_field puts a cache keyed by the
 * description's JSON in front of the build.
 */
#include "engine/mesh/terrain_desc.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/noise.h"
#include "engine/math/random.h"

namespace eng {

void TerrainFlat::declare_fields(Fields<TerrainFlat>& f) {
  f.add("center", &TerrainFlat::center).units("m");
  f.add("size", &TerrainFlat::size).units("m");
  f.add("heading", &TerrainFlat::heading).units("deg");
  f.add("height", &TerrainFlat::height).range(-1e4, 1e4).units("m");
  f.add("auto_height", &TerrainFlat::auto_height);
  f.add("blend", &TerrainFlat::blend).range(0, 1e4).units("m");
}

void TerrainDesc::declare_fields(Fields<TerrainDesc>& f) {
  f.add("size", &TerrainDesc::size).range(1, 1e6).units("m");
  f.add("resolution", &TerrainDesc::resolution).range(2, 4097);
  f.add("seed", &TerrainDesc::seed);
  f.add("max_height", &TerrainDesc::max_height).range(0, 1e4).units("m");
  f.add("feature_size", &TerrainDesc::feature_size).range(1, 1e6).units("m");
  f.add("octaves", &TerrainDesc::octaves).range(1, 12);
  f.add("persistence", &TerrainDesc::persistence).range(0, 1);
  f.add("lacunarity", &TerrainDesc::lacunarity).range(1, 4);
  f.add("amplitudes", &TerrainDesc::amplitudes);
  f.add("ridges", &TerrainDesc::ridges).range(0, 1);
  f.add("exponent", &TerrainDesc::exponent).range(0.1, 8);
  f.add("island", &TerrainDesc::island);
  f.add("island_center", &TerrainDesc::island_center).units("m");
  f.add("island_radius", &TerrainDesc::island_radius).range(0, 2);
  f.add("coast_width", &TerrainDesc::coast_width).range(0.001, 2);
  f.add("coast_noise", &TerrainDesc::coast_noise).range(0, 1);
  f.add("sea_depth", &TerrainDesc::sea_depth).range(0, 1e4).units("m");
  f.add("beach_height", &TerrainDesc::beach_height).range(0, 1e3).units("m");
  f.add("highland", &TerrainDesc::highland).range(0, 1);
  f.add("flats", &TerrainDesc::flats);
}

namespace {

// One noise layer: frequency in cycles per metre, its weight, and an offset into the noise field.
struct Octave {
  float frequency, amplitude, ox, oz;
};

// Per-layer offsets come from the seed, so two seeds give two unrelated landscapes.
std::vector<Octave> octaves_of(const TerrainDesc& d) {
  Random rng(0x7e77a1'0000ULL ^ d.seed);
  std::vector<Octave> o;
  float f = 1.0f / std::max(d.feature_size, 1.0f), a = 1.0f;
  for (int k = 0; k < std::clamp(d.octaves, 1, 12); ++k) {
    // An explicit amplitude replaces the computed one, but a keeps decaying underneath. With
    // amplitudes {1, 0.8} and persistence 0.5, the third layer gets 0.25.
    float amp = k < static_cast<int>(d.amplitudes.size()) ? d.amplitudes[static_cast<size_t>(k)] : a;
    // Two draws per layer in a fixed order mean that adding octaves leaves the offsets of the
    // earlier layers unchanged.
    o.push_back({f, amp, rng.range(0.0f, 256.0f), rng.range(0.0f, 256.0f)});
    f *= d.lacunarity;
    a *= d.persistence;
  }
  return o;
}

float smoothstep01(float t) {
  t = mathf::clamp01(t);
  return t * t * (3 - 2 * t);
}

float natural(const TerrainDesc& d, const std::vector<Octave>& oct, Vec2 coast_offset, float x, float z) {
  float sum = 0, ridged = 0, total = 0;
  for (const Octave& o : oct) {
    float n = perlin_noise(x * o.frequency + o.ox, z * o.frequency + o.oz);  // about 0..1
    sum += o.amplitude * n;
    // Folds the noise around its middle: n = 0.5 gives 1, while 0 and 1 give 0, so crests form
    // where the noise crosses 0.5.
    ridged += o.amplitude * (1.0f - std::fabs(2.0f * n - 1.0f));
    total += o.amplitude;
  }
  // If the amplitudes are all zero, this prevents 0 / 0 and the hills come out flat.
  if (total <= 0) total = 1;
  float smooth = mathf::clamp01((sum / total - 0.3f) / 0.4f);        // spread the mid range to 0..1
  float sharp = mathf::clamp01((ridged / total - 0.45f) / 0.5f);
  float h01 = smooth + (sharp - smooth) * d.ridges;
  // With the default exponent 1.7 and max_height 500, h01 = 0.5 gives about 154 m instead of 250.
  float land = d.max_height * std::pow(mathf::clamp01(h01), d.exponent);
  if (!d.island) return d.beach_height + land;

  float radius = std::max(d.island_radius * d.size, 1.0f);
  float dx = x - d.island_center.x, dz = z - d.island_center.y;
  float wobble = perlin_noise(x / (d.size * 0.12f) + coast_offset.x, z / (d.size * 0.12f) + coast_offset.y);
  // r is the distance from the centre relative to a coast radius that varies with direction and
  // place. The default coast_noise of 0.35 scales that radius by roughly 0.65 to 1.35.
  float r = std::sqrt(dx * dx + dz * dz) / (radius * (1.0f + d.coast_noise * (2.0f * wobble - 1.0f)));
  // Half the coast band as a fraction of the radius. The defaults give 0.5 * 1000 / 3200 = 0.156,
  // so land gives way to sea between r = 0.844 and r = 1.156.
  float half_width = 0.5f * std::max(d.coast_width * d.size, 1.0f) / radius;
  float inland = 1.0f - smoothstep01((r - (1.0f - half_width)) / (2.0f * half_width));  // 1 inland, 0 at sea
  float s = smoothstep01(inland);
  // Hills rise from low coastal plains toward the middle of the island.
  float rise = smoothstep01((1.0f - r) / std::max(d.highland, 0.01f));
  float on_land = d.beach_height + land * s * rise;
  // At r = 1 the defaults give s = 0.5 and rise = 0, hence -30 + 31.5 * 0.5 = -14.25. The
  // waterline therefore lies somewhat inland of r = 1.
  return -d.sea_depth + (on_land + d.sea_depth) * s;
}

// Uses its own generator, so changing the number of octaves does not move the coast.
Vec2 coast_offset_of(const TerrainDesc& d) {
  Random rng(0xc0a57ULL ^ (static_cast<uint64_t>(d.seed) << 20));
  return {rng.range(0.0f, 256.0f), rng.range(0.0f, 256.0f)};
}

// 0 outside, 1 on the level area, smooth in between.
float flat_weight(const TerrainFlat& f, float x, float z) {
  float a = f.heading * kDeg2Rad;
  float px = x - f.center.x, pz = z - f.center.y;
  // Rotates the point into the rectangle's own axes. Heading 0 leaves the length along +z, and
  // heading 90 turns it along +x.
  float along = px * std::sin(a) + pz * std::cos(a);
  float across = px * std::cos(a) - pz * std::sin(a);
  // Distances beyond the edges, zero inside; together they give the straight-line distance to the
  // rectangle, so the slope rounds its corners.
  float ox = std::max(std::fabs(across) - f.size.x * 0.5f, 0.0f);
  float oz = std::max(std::fabs(along) - f.size.y * 0.5f, 0.0f);
  float dist = std::sqrt(ox * ox + oz * oz);
  // Without a blend the edge is a hard step, and the division below is avoided.
  if (f.blend <= 0) return dist > 0 ? 0.0f : 1.0f;
  return 1.0f - smoothstep01(dist / f.blend);
}

}  // namespace

float natural_height(const TerrainDesc& desc, float x, float z) {
  return natural(desc, octaves_of(desc), coast_offset_of(desc), x, z);
}

std::shared_ptr<const HeightField> build_height_field(const TerrainDesc& d, std::string* error) {
  // Written as !(size > 0) so that NaN is rejected too.
  if (d.resolution < 2 || d.resolution > 4097 || !(d.size > 0) || !std::isfinite(d.size)) {
    if (error) *error = "terrain needs a resolution of 2..4097 and a positive size";
    return nullptr;
  }
  auto field = std::make_shared<HeightField>();
  field->columns = field->rows = d.resolution;
  field->size_x = field->size_z = d.size;
  const auto n = static_cast<size_t>(d.resolution);
  field->heights.resize(n * n);
  const std::vector<Octave> oct = octaves_of(d);
  const Vec2 coast = coast_offset_of(d);
  // Automatic levels are read from the natural terrain before the grid is filled, so one flat does
  // not affect another's level.
  std::vector<float> flat_heights;
  for (const TerrainFlat& f : d.flats)
    flat_heights.push_back(f.auto_height ? std::max(natural(d, oct, coast, f.center.x, f.center.y), 2.0f) : f.height);

  // 513 samples span 512 intervals, about 19.5 m each at size 10000, which puts the outer samples
  // exactly on the borders.
  const float step = d.size / static_cast<float>(d.resolution - 1);
  for (size_t row = 0; row < n; ++row) {
    float z = static_cast<float>(row) * step - d.size * 0.5f;
    for (size_t col = 0; col < n; ++col) {
      float x = static_cast<float>(col) * step - d.size * 0.5f;
      float h = natural(d, oct, coast, x, z);
      for (size_t k = 0; k < d.flats.size(); ++k) {
        float w = flat_weight(d.flats[k], x, z);
        // Flats apply in list order, so a later one wins where level areas overlap. At w = 0.5,
        // ground at 50 m and a flat at 10 m meet at 30 m.
        if (w > 0) h += (flat_heights[k] - h) * w;
      }
      field->heights[row * n + col] = h;
    }
  }
  return field;
}

std::shared_ptr<const HeightField> shared_height_field(const TerrainDesc& desc, std::string* error) {
  // Weak pointers let a field be freed when its last user drops it; the cache alone does not keep
  // it alive.
  static std::map<std::string, std::weak_ptr<const HeightField>> cache;
  Json j;
  fields_of<TerrainDesc>().write_object(&desc, j);
  std::string key = j.dump();
  auto it = cache.find(key);
  if (it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  auto field = build_height_field(desc, error);
  if (!field) return nullptr;
  // Expired entries are swept only when a new field was built, which keeps the map from growing
  // with dead keys. Failed builds return earlier and are not stored.
  std::erase_if(cache, [](const auto& e) { return e.second.expired(); });  // fields are few
  cache[key] = field;
  return field;
}

}  // namespace eng
