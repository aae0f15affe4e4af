#pragma once
// Sprites: named regions of interface textures. The library starts with a small set drawn by
// code (solid, circle, ring, rounded rectangle, frames, soft glow, arrow, triangle, gradients)
// and takes pictures that game code draws itself or loads from PNG files. Small sprites share
// atlas pages so that a whole screen draws in one or a few batches.
//
// In content a sprite is its name: "sprite": "circle".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/ui/texture.h"

namespace eng {

struct Sprite {
  std::string name;
  std::shared_ptr<UiTexture> texture;
  Rect uv;                    // the region of the texture, normalised
  Vec2 size;                  // pixels
  Vec4 border;                // pixels kept unstretched by sliced images: left, bottom, right, top
  float pixels_per_unit = 1;  // sprite pixels per canvas unit (2 draws a sprite at half its pixel size)
};
using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteLibrary {
 public:
  // The process-wide library that content names resolve against.
  static SpriteLibrary& global();
  SpriteLibrary();  // with the built-in sprites
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  SpritePtr find(std::string_view name) const;
  SpritePtr white() const { return white_; }
  std::vector<std::string> names() const;

  // Registers straight-alpha RGBA pixels, rows from the top as pictures are stored; replaces a
  // sprite of the same name (widgets holding the old one keep drawing it).
  SpritePtr add(const std::string& name, int width, int height, const uint8_t* rgba, Vec4 border = {},
                float pixels_per_unit = 1);
  // Loads a PNG (or any picture stb_image reads). On failure: null, with the reason in error.
  SpritePtr load_png(const std::string& name, const std::string& path, std::string& error, Vec4 border = {},
                     float pixels_per_unit = 1);

  const std::vector<std::shared_ptr<UiTexture>>& atlas_pages() const { return pages_; }

 private:
  friend struct SpriteShapes;
  // Takes premultiplied pixels with row 0 at the bottom.
  SpritePtr insert(const std::string& name, int width, int height, const std::vector<uint8_t>& premultiplied,
                   Vec4 border, float pixels_per_unit);

  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::vector<std::shared_ptr<UiTexture>> pages_;
  std::vector<ShelfPacker> packers_;
  SpritePtr white_;
};

template <>
struct FieldCodec<SpritePtr> {
  static constexpr const char* name() { return "sprite name"; }
  static void read(SpritePtr& v, const Json& j, LoadContext& ctx);
  static void write(const SpritePtr& v, Json& j);
  static void copy(SpritePtr& d, const SpritePtr& s, CloneContext&) { d = s; }
};

}  // namespace eng
