#pragma once
// Textures as CPU pictures the renderer uploads when it first needs them (and again when their
// version changes). Flat textures and cube maps; the look is made by code, so a few generated
// textures (noise, soft particle puffs, sea waves, sky cubes) come built in, and pictures load
// from files. Headless.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/math/vec.h"

namespace eng {

enum class TextureType { Flat, Cube };
// Both filters pick the nearest mipmap level when the texture has them; nearest texels cost a
// software rasteriser far less than blending four.
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  static std::shared_ptr<Texture> make_flat(int width, int height, std::vector<uint8_t> rgba);
  // Faces in the order +x, -x, +y, -y, +z, -z, each size x size RGBA laid out as OpenGL
  // reads cube faces (see cube_direction).
  static std::shared_ptr<Texture> make_cube(int size, std::array<std::vector<uint8_t>, 6> faces);

  TextureType type() const { return type_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int face_count() const { return type_ == TextureType::Cube ? 6 : 1; }
  const std::vector<uint8_t>& pixels(int face = 0) const { return faces_[static_cast<size_t>(face)]; }
  void set_pixels(std::vector<uint8_t> rgba, int face = 0);

  TextureFilter filter() const { return filter_; }
  void set_filter(TextureFilter f) { filter_ = f; ++version_; }
  TextureWrap wrap() const { return wrap_; }
  void set_wrap(TextureWrap w) { wrap_ = w; ++version_; }
  bool mipmaps() const { return mipmaps_; }
  void set_mipmaps(bool m) { mipmaps_ = m; ++version_; }
  uint32_t version() const { return version_; }

  // Nearest texel; for cube maps, in a direction (any length).
  Color texel(int x, int y, int face = 0) const;
  Color sample_cube(Vec3 direction) const;

  std::string name;

 private:
  TextureType type_ = TextureType::Flat;
  int width_ = 0, height_ = 0;
  std::vector<std::vector<uint8_t>> faces_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  bool mipmaps_ = true;
  uint32_t version_ = 1;
};

// The direction through texel centre (x, y) of a cube face, as OpenGL maps directions to faces.
Vec3 cube_direction(int face, int x, int y, int size);

// Colours of a sky from the zenith down to the ground below the horizon.
struct SkyColors {
  Color zenith{0.22f, 0.42f, 0.78f, 1};
  Color horizon{0.70f, 0.80f, 0.90f, 1};
  Color ground{0.42f, 0.46f, 0.50f, 1};
  Color sun{1.0f, 0.92f, 0.75f, 1};
  static void declare_fields(Fields<SkyColors>& f);
};
// The sky colour in a direction: the gradient plus a sun glow around sun_direction (the
// direction toward the sun). The sky pass draws the same formula on the graphics side.
Color sky_color(const SkyColors& sky, Vec3 direction, Vec3 sun_direction);
// A cube map of that sky, with soft noise clouds when cloudiness > 0 (0..1).
std::shared_ptr<Texture> make_sky_cube(const SkyColors& sky, Vec3 sun_direction, int size = 64,
                                       float cloudiness = 0.0f, uint32_t seed = 1);

// Built-in textures by name, made once: "white", "noise" (tiling grey value noise), "puff"
// (soft round particle), "smoke" (ragged puff), "spark" (bright core), "ring" (a ripple),
// "checker", "waves" (tiling sea pattern), "ground" (tiling grains of the ground: grass in red,
// rock in green, sand in blue, ploughed fields in alpha). Null for an unknown name.
std::shared_ptr<Texture> builtin_texture(const std::string& name);
// "name" for a built-in texture, otherwise a picture file path; null with a reason.
std::shared_ptr<Texture> find_texture(const std::string& name_or_path, std::string* error = nullptr);
std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error = nullptr);

}  // namespace eng
