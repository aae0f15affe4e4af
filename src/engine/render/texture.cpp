/*
 * Makes textures on the CPU as 8-bit RGBA: pixels handed in, image files, patterns computed from
 * noise, and a sky cube. find_texture is the widest way in: it tries the built-in patterns, then
 * files already loaded, then the disk. Most patterns run tiling_noise through normalise, which
 * gives them a known 0..1 range, before turning the values into bytes. cube_direction and
 * sample_cube are inverses sharing one face layout, so a change to one must be matched in the
 * other.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/image.h"

namespace eng {

// The buffer is forced to exactly width * height * 4 bytes: a short one is filled up with 255
// (opaque white) and a long one is cut. Sizes below 1 become 1, so texel() has a pixel to read.
std::shared_ptr<Texture> Texture::make_flat(int width, int height, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->type_ = TextureType::Flat;
  t->width_ = std::max(width, 1);
  t->height_ = std::max(height, 1);
  rgba.resize(static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_) * 4, 255);
  t->faces_.push_back(std::move(rgba));
  return t;
}

std::shared_ptr<Texture> Texture::make_cube(int size, std::array<std::vector<uint8_t>, 6> faces) {
  auto t = std::make_shared<Texture>();
  t->type_ = TextureType::Cube;
  t->width_ = t->height_ = std::max(size, 1);
  // Wrapping would blend a face's border with its own opposite edge and show as a seam.
  t->wrap_ = TextureWrap::Clamp;
  for (auto& f : faces) {
    f.resize(static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_) * 4, 255);
    t->faces_.push_back(std::move(f));
  }
  return t;
}

// Replaces one face at the existing size, padding or cutting as make_flat does. A face out of
// range is ignored and leaves the version as it was.
void Texture::set_pixels(std::vector<uint8_t> rgba, int face) {
  if (face < 0 || face >= face_count()) return;
  rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
  faces_[static_cast<size_t>(face)] = std::move(rgba);
  ++version_;
}

// Coordinates beyond the edge take the nearest edge texel, whatever the wrap mode.
Color Texture::texel(int x, int y, int face) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  face = std::clamp(face, 0, face_count() - 1);
  const uint8_t* p = &faces_[static_cast<size_t>(face)][(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Unit direction through the centre of a texel. The half picks the centre: with size 4, x = 0
// gives sc = -0.75 and x = 3 gives 0.75. Faces run +x, -x, +y, -y, +z, -z, and rows go downward,
// hence -tc as the height on the side faces.
Vec3 cube_direction(int face, int x, int y, int size) {
  float sc = 2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 1.0f;
  float tc = 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 1.0f;
  switch (face) {
    case 0: return Vec3{1, -tc, -sc}.normalized();
    case 1: return Vec3{-1, -tc, sc}.normalized();
    case 2: return Vec3{sc, 1, tc}.normalized();
    case 3: return Vec3{sc, -1, -tc}.normalized();
    case 4: return Vec3{sc, -tc, 1}.normalized();
    default: return Vec3{-sc, -tc, -1}.normalized();
  }
}

// The longest axis chooses the face, and the other two divided by it land in -1..1. For example
// (1, 0, -0.5) on a cube of size 4 picks face 0 with sc = 0.5, which maps to 0.75 * 4 = column 3,
// and tc = 0, row 2. The direction need not be unit length.
Color Texture::sample_cube(Vec3 d) const {
  if (type_ != TextureType::Cube) return texel(0, 0);
  float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  int face;
  float sc, tc, ma;
  if (ax >= ay && ax >= az) {
    face = d.x >= 0 ? 0 : 1;
    ma = ax;
    sc = d.x >= 0 ? -d.z : d.z;
    tc = -d.y;
  } else if (ay >= az) {
    face = d.y >= 0 ? 2 : 3;
    ma = ay;
    sc = d.x;
    tc = d.y >= 0 ? d.z : -d.z;
  } else {
    face = d.z >= 0 ? 4 : 5;
    ma = az;
    sc = d.z >= 0 ? d.x : -d.x;
    tc = -d.y;
  }
  // A zero direction points at no face and would divide by zero, so it gets a corner texel of the
  // +y face.
  if (ma <= 0) return texel(0, 0, 2);
  auto to_texel = [&](float c) {
    // c / ma = 1 maps to width_, one past the last texel, so the clamp is needed.
    return std::clamp(static_cast<int>((c / ma * 0.5f + 0.5f) * static_cast<float>(width_)), 0, width_ - 1);
  };
  return texel(to_texel(sc), to_texel(tc), face);
}

namespace {

// Clamping first makes bright values saturate instead of wrapping round to dark ones: 1.2 gives
// 255.
uint8_t to_byte(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }

// Works in unsigned numbers, where overflow wraps by definition. The result depends only on the
// cell and the seed, so a texture comes out the same on every run.
uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Value noise that repeats every `period` lattice cells, so textures tile without seams.
float lattice_noise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
  // Smoothstep weights have zero slope at the lattice points, so no creases show along cell
  // borders.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int ix, int iy) {
    // The second modulo brings negative cells into range: with period 8, -1 becomes 7. Cell 8
    // becomes 0, which joins the right edge to the left.
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    return static_cast<float>(hash2(ix, iy, seed) & 0xffff) / 65535.0f;
  };
  float a = v(x0, y0), b = v(x0 + 1, y0), c = v(x0, y0 + 1), d = v(x0 + 1, y0 + 1);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Tiling fractal noise over a size x size texture; `cells` lattice cells across at the coarsest.
std::vector<float> tiling_noise(int size, int cells, int octaves, float persistence, uint32_t seed) {
  std::vector<float> out(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float sum = 0, amp = 1, total = 0;
      // The cell count is also the noise period. Doubling it as a whole number makes every octave
      // repeat exactly at the texture's edge.
      int c = cells;
      for (int o = 0; o < octaves; ++o) {
        float fx = static_cast<float>(x) * static_cast<float>(c) / static_cast<float>(size);
        float fy = static_cast<float>(y) * static_cast<float>(c) / static_cast<float>(size);
        // Each octave gets its own seed, or the finer ones would repeat the coarse pattern at a
        // smaller scale.
        sum += amp * lattice_noise(fx, fy, c, seed + static_cast<uint32_t>(o) * 101u);
        total += amp;
        amp *= persistence;
        c *= 2;
      }
      // Dividing by the summed amplitudes keeps the result in 0..1 for any number of octaves.
      out[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = sum / total;
    }
  }
  return out;
}

// Stretches values so their 2nd..98th percentiles span 0..1: full contrast for any octave mix.
void normalise(std::vector<float>& v) {
  // nth_element reorders what it works on, so it gets a copy and v keeps its pixel order. v must
  // hold at least one value.
  std::vector<float> sorted = v;
  // For a 128 x 128 texture, 16384 / 50 skips 327 values at each end.
  const auto lo_at = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 50);
  const auto hi_at = sorted.end() - 1 - static_cast<std::ptrdiff_t>(sorted.size() / 50);
  std::nth_element(sorted.begin(), lo_at, sorted.end());
  const float lo = *lo_at;
  // Everything from lo_at on is already no smaller than lo, so the upper percentile can be sought
  // in that part alone.
  std::nth_element(lo_at, hi_at, sorted.end());
  const float hi = *hi_at;
  // The floor avoids dividing by zero when all values are equal; they then all become 0.
  float span = std::max(hi - lo, 1e-6f);
  for (float& x : v) x = mathf::clamp01((x - lo) / span);
}

// Writes the values as opaque grey, or with alpha_too as the alpha of a white image. v must not
// hold more than size * size values, since the loop runs over v.
std::shared_ptr<Texture> grey(int size, const std::vector<float>& v, bool alpha_too) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (size_t i = 0; i < v.size(); ++i) {
    uint8_t b = to_byte(v[i]);
    px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = alpha_too ? 255 : b;
    px[i * 4 + 3] = alpha_too ? b : 255;
  }
  return Texture::make_flat(size, size, std::move(px));
}

// A white sprite whose alpha is f(radius 0..1 from the centre, x, y).
template <class F>
std::shared_ptr<Texture> sprite(int size, F f) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Texel centres are mapped to -1..1, so r passes 1 toward the corners, up to about 1.4, and
      // f must give a sensible alpha there too.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float r = std::sqrt(u * u + v * v);
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = to_byte(f(r, x, y));
    }
  }
  auto t = Texture::make_flat(size, size, std::move(px));
  // A repeating sprite would let one edge bleed into the opposite one when filtered.
  t->set_wrap(TextureWrap::Clamp);
  return t;
}

// Eases from 0 at e0 to 1 at e1 and stays flat outside them; the two must differ.
float smooth01(float e0, float e1, float x) {
  float t = mathf::clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// The grains of the ground, one per channel, each tiling and centred on mid grey: r the fine
// mottle of grass, g rock (cracks over broad lumps, which also serve as the far land's
// mottle), b the wind ripples of sand, a the furrows of a ploughed field.
std::shared_ptr<Texture> ground_grains() {
  constexpr int kSize = 256;
  auto grass = tiling_noise(kSize, 48, 2, 0.6f, 61);
  auto cracks = tiling_noise(kSize, 10, 3, 0.5f, 67);
  auto lumps = tiling_noise(kSize, 2, 3, 0.5f, 71);
  auto wander = tiling_noise(kSize, 4, 2, 0.5f, 73);
  auto speck = tiling_noise(kSize, 64, 1, 0.5f, 79);
  normalise(grass);
  normalise(cracks);
  normalise(lumps);
  normalise(wander);
  normalise(speck);
  constexpr float kRipples = 14, kFurrows = 32;  // whole waves across the tile, so they tile
  std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const size_t i = static_cast<size_t>(y) * kSize + static_cast<size_t>(x);
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      // The power keeps the seams narrow: noise 0.5 gives 0, but 0.55 already gives about 0.4.
      const float crack = std::pow(std::fabs(2 * cracks[i] - 1), 0.4f);  // dark seams where the noise crosses mid
      // The wander noise shifts the phase by up to 0.9 of a wave, bending the ripples. It tiles as
      // well, so the bent waves still meet at the edges.
      const float ripple = std::sin(2 * kPi * (kRipples * v + 0.9f * wander[i]));
      const float furrow = std::sin(2 * kPi * kFurrows * u);
      // The weights of all four channels keep within 0..1, so nothing is clipped: rock, for
      // instance, runs from 0.1 to 0.95.
      px[i * 4] = to_byte(0.15f + 0.7f * grass[i]);
      px[i * 4 + 1] = to_byte(0.1f + 0.45f * crack + 0.4f * lumps[i]);
      px[i * 4 + 2] = to_byte(0.5f + 0.3f * ripple + 0.2f * (speck[i] - 0.5f));
      px[i * 4 + 3] = to_byte(0.5f + 0.32f * furrow + 0.3f * (speck[i] - 0.5f));
    }
  }
  auto t = Texture::make_flat(kSize, kSize, std::move(px));
  // Fine grain over the whole ground: nearest texels of the right mipmap look the same from the
  // air at a fraction of the cost.
  t->set_filter(TextureFilter::Nearest);
  return t;
}

// Computes a pattern afresh on each call; builtin_texture keeps the result. An unknown name gives
// null, which sends find_texture on to the files.
std::shared_ptr<Texture> make_builtin(const std::string& name) {
  if (name == "white") return Texture::make_flat(1, 1, {255, 255, 255, 255});
  if (name == "noise") {
    auto v = tiling_noise(128, 8, 4, 0.5f, 11);
    normalise(v);
    return grey(128, v, false);
  }
  if (name == "puff") return sprite(64, [](float r, int, int) { return std::pow(1.0f - smooth01(0.0f, 1.0f, r), 1.5f); });
  if (name == "smoke") {
    auto n = tiling_noise(64, 4, 3, 0.55f, 23);
    normalise(n);
    return sprite(64, [&](float r, int x, int y) {
      // The noise moves the radius by up to 0.175 either way, which makes the outline ragged, and
      // it also thins the inside.
      float edge = 1.0f - smooth01(0.25f, 1.0f, r + 0.35f * (n[static_cast<size_t>(y * 64 + x)] - 0.5f));
      return edge * (0.55f + 0.45f * n[static_cast<size_t>(y * 64 + x)]);
    });
  }
  if (name == "spark") return sprite(32, [](float r, int, int) { return std::exp(-r * r * 9.0f) * (r < 1 ? 1.0f : 0.0f); });
  // Brightest at radius 0.78, falling to about 37% at 0.12 to either side.
  if (name == "ring") return sprite(64, [](float r, int, int) { return std::exp(-std::pow((r - 0.78f) / 0.12f, 2.0f)); });
  if (name == "checker") {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Squares of 8 texels, 8 across: an even number, so the pattern continues when tiled.
        uint8_t b = ((x / 8 + y / 8) % 2) ? 255 : 96;
        size_t i = static_cast<size_t>(y * 64 + x) * 4;
        px[i] = px[i + 1] = px[i + 2] = b;
        px[i + 3] = 255;
      }
    auto t = Texture::make_flat(64, 64, std::move(px));
    t->set_filter(TextureFilter::Nearest);
    return t;
  }
  if (name == "waves") {
    // Ridged noise: thin bright crests in a net, read as glints where the sun catches them.
    auto v = tiling_noise(128, 6, 3, 0.45f, 37);
    normalise(v);
    // Folds the noise about its middle: 0.5 becomes a crest of 1, while 0.25 drops to 0.125.
    for (float& x : v) x = std::pow(1.0f - std::fabs(2.0f * x - 1.0f), 3.0f);
    // The cube pushes most values toward dark, so the contrast is stretched once more.
    normalise(v);
    auto t = grey(128, v, false);
    t->set_filter(TextureFilter::Nearest);
    return t;
  }
  if (name == "ground") return ground_grains();
  return nullptr;
}

}  // namespace

void SkyColors::declare_fields(Fields<SkyColors>& f) {
  f.add("zenith", &SkyColors::zenith);
  f.add("horizon", &SkyColors::horizon);
  f.add("ground", &SkyColors::ground);
  f.add("sun", &SkyColors::sun);
}

// The exponent 0.45 leaves the horizon colour quickly: at d.y = 0.1 the blend is already about
// 0.35 of the way to the zenith. Below the horizon the ground colour is reached in full at d.y =
// -0.2.
Color sky_color(const SkyColors& sky, Vec3 direction, Vec3 sun_direction) {
  Vec3 d = direction.normalized();
  Color c;
  if (d.y >= 0) c = Color::lerp(sky.horizon, sky.zenith, std::pow(d.y, 0.45f));
  else c = Color::lerp(sky.horizon, sky.ground, std::min(-d.y * 5.0f, 1.0f));
  float s = std::max(Vec3::dot(d, sun_direction.normalized()), 0.0f);
  // A wide halo plus a tight disc: 0.99 toward the sun, the halo still gives about 0.32 and the
  // disc almost nothing. Facing the sun they add up to 3.35, so the colour can exceed 1 and the
  // caller must clamp it.
  float glow = 0.35f * std::pow(s, 8.0f) + 3.0f * std::pow(s, 900.0f);
  c = c + Color{sky.sun.r * glow, sky.sun.g * glow, sky.sun.b * glow, 0};
  c.a = 1;
  return c;
}

std::shared_ptr<Texture> make_sky_cube(const SkyColors& sky, Vec3 sun, int size, float cloudiness, uint32_t seed) {
  size = std::clamp(size, 4, 1024);
  std::vector<float> clouds;
  const int cloud_size = 128;
  if (cloudiness > 0) {
    clouds = tiling_noise(cloud_size, 4, 5, 0.5f, seed);
    normalise(clouds);
  }
  std::array<std::vector<uint8_t>, 6> faces;
  for (int f = 0; f < 6; ++f) {
    auto& px = faces[static_cast<size_t>(f)];
    px.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        Vec3 d = cube_direction(f, x, y, size);
        Color c = sky_color(sky, d, sun);
        if (cloudiness > 0 && d.y > 0.02f) {
          // Clouds on a flat layer overhead, thinning toward the horizon.
          float u = d.x / (d.y + 0.15f) * 0.35f, v = d.z / (d.y + 0.15f) * 0.35f;
          int cx = (static_cast<int>(std::floor(u * cloud_size)) % cloud_size + cloud_size) % cloud_size;
          int cy = (static_cast<int>(std::floor(v * cloud_size)) % cloud_size + cloud_size) % cloud_size;
          float n = clouds[static_cast<size_t>(cy * cloud_size + cx)];
          // More cloudiness lowers the noise needed: at 0.5, clouds begin at noise 0.5 and are
          // full at 0.8. The last factor lets some sky through even the thickest cloud.
          float a = smooth01(1.0f - cloudiness, 1.0f - cloudiness * 0.4f, n) * smooth01(0.02f, 0.25f, d.y) * 0.85f;
          c = Color::lerp(c, Color{1, 1, 1, 1}, a);
        }
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
        px[i] = to_byte(c.r);
        px[i + 1] = to_byte(c.g);
        px[i + 2] = to_byte(c.b);
        px[i + 3] = 255;
      }
    }
  }
  auto t = Texture::make_cube(size, std::move(faces));
  t->set_mipmaps(false);
  t->name = "sky cube";
  return t;
}

// Callers asking for the same name share one texture, so changing its filter or pixels changes it
// for all of them. The map holds it until the program ends; unknown names are not stored.
std::shared_ptr<Texture> builtin_texture(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Texture>> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  auto t = make_builtin(name);
  if (t) {
    t->name = name;
    made[name] = t;
  }
  return t;
}

// Reads the file on every call and returns null when it can't be loaded; find_texture adds the
// sharing.
std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error) {
  PixelImage img;
  if (!load_image(path, img, error)) return nullptr;
  auto t = Texture::make_flat(img.width, img.height, std::move(img.rgba));
  t->name = path;
  return t;
}

std::shared_ptr<Texture> find_texture(const std::string& name, std::string* error) {
  // A built-in name wins over a file of the same name.
  if (auto t = builtin_texture(name)) return t;
  // Weak references let a file's texture be freed with its last user; the next request then loads
  // it again. A failed load is not remembered either, so it is retried on the next call.
  static std::map<std::string, std::weak_ptr<Texture>> loaded;
  if (auto t = loaded[name].lock()) return t;
  auto t = load_texture(name, error);
  if (t) loaded[name] = t;
  return t;
}

}  // namespace eng
