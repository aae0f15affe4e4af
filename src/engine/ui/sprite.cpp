/*
 * Turns pixel data into named sprites and resolves those names for content. Pictures from files
 * pass through load_png to add, which flips the rows and premultiplies alpha; the built-in shapes
 * go straight to insert, already in that form. Insert places a small picture in the first atlas
 * page with room, or gives a large one its own texture, then files the sprite under its name. The
 * field codec at the end looks names up in the global library.
 */
#include "engine/ui/sprite.h"

#include <cstring>

#include "engine/core/log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

void build_builtin_sprites(SpriteLibrary& lib);  // sprite_shapes.cpp

namespace {
constexpr int kPageSize = 1024;
constexpr int kPad = 2;          // extruded edge texels around each sprite, against bleeding
constexpr int kMaxAtlased = 256;  // larger pictures get a texture of their own
}  // namespace

SpriteLibrary& SpriteLibrary::global() {
  static SpriteLibrary lib;
  return lib;
}

// The shapes are drawn into the library passed in, not through global(), which may itself still be
// constructing this object. white_ is kept apart from the map, so replacing "white" by name later
// does not change what white() returns.
SpriteLibrary::SpriteLibrary() {
  build_builtin_sprites(*this);
  white_ = find("white");
}

SpriteLibrary::~SpriteLibrary() = default;

SpritePtr SpriteLibrary::find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

// Expects premultiplied pixels with the bottom row first. Reusing a name only swaps the map entry:
// holders of the old sprite keep it and its texture alive, and its atlas spot is not given back.
SpritePtr SpriteLibrary::insert(const std::string& name, int width, int height, const std::vector<uint8_t>& px,
                                Vec4 border, float ppu) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->size = {static_cast<float>(width), static_cast<float>(height)};
  sprite->border = border;
  sprite->pixels_per_unit = ppu > 0 ? ppu : 1;
  const size_t row = static_cast<size_t>(width) * 4;

  if (width > kMaxAtlased || height > kMaxAtlased) {
    auto tex = std::make_shared<UiTexture>(width, height, TextureFormat::Rgba8);
    tex->pixels_for_writing() = px;
    sprite->texture = tex;
    sprite->uv = {0, 0, 1, 1};
  } else {
    // At most 256 + 4 = 260 texels a side, so the padded picture is well within the size of an
    // empty page.
    int pw = width + 2 * kPad, ph = height + 2 * kPad;
    std::optional<ShelfPacker::Spot> spot;
    size_t page = 0;
    for (; page < packers_.size(); ++page)
      if ((spot = packers_[page].place(pw, ph))) break;
    if (!spot) {
      // pages_ and packers_ grow together: the same index names a page's texture and its packer.
      pages_.push_back(std::make_shared<UiTexture>(kPageSize, kPageSize, TextureFormat::Rgba8));
      packers_.emplace_back(kPageSize, kPageSize);
      page = pages_.size() - 1;
      spot = packers_[page].place(pw, ph);
    }
    UiTexture& tex = *pages_[page];
    auto& dst = tex.pixels_for_writing();
    // Copy with the edge texels repeated into the padding, so filtering at the border of a
    // stretched sprite never reads its neighbour.
    for (int y = -kPad; y < height + kPad; ++y) {
      int sy = std::clamp(y, 0, height - 1);
      for (int x = -kPad; x < width + kPad; ++x) {
        int sx = std::clamp(x, 0, width - 1);
        // For a spot at (10, 20) the picture's first texel lands at (12, 22), which is byte (22 *
        // 1024 + 12) * 4 = 90160.
        size_t d = (static_cast<size_t>(spot->y + kPad + y) * kPageSize + static_cast<size_t>(spot->x + kPad + x)) * 4;
        std::memcpy(&dst[d], &px[static_cast<size_t>(sy) * row + static_cast<size_t>(sx) * 4], 4);
      }
    }
    tex.touch();
    sprite->texture = pages_[page];
    // The region leaves out the padding, which is there only for filtering to read.
    sprite->uv = tex.uv_of(spot->x + kPad, spot->y + kPad, width, height);
  }
  sprites_[name] = sprite;
  return sprite;
}

SpritePtr SpriteLibrary::add(const std::string& name, int width, int height, const uint8_t* rgba, Vec4 border,
                             float ppu) {
  if (width <= 0 || height <= 0 || !rgba) {
    log_error("sprite '{}' has no pixels ({}x{})", name, width, height);
    return nullptr;
  }
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    // Rows are reversed: in a picture 4 high, output row 0 comes from source row 3.
    const uint8_t* src = rgba + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
    uint8_t* dst = &px[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
    for (int x = 0; x < width; ++x) {
      unsigned a = src[x * 4 + 3];
      // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
      // plain division would give 100.
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = static_cast<uint8_t>((src[x * 4 + c] * a + 127) / 255);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  return insert(name, width, height, px, border, ppu);
}

SpritePtr SpriteLibrary::load_png(const std::string& name, const std::string& path, std::string& error, Vec4 border,
                                  float ppu) {
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, as add expects; n receives the
  // file's own count and is not used.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    error = fmt::format("{}: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "cannot read the picture");
    return nullptr;
  }
  SpritePtr s = add(name, w, h, data, border, ppu);
  // add has copied the pixels by now, so the decoder's buffer can go.
  stbi_image_free(data);
  return s;
}

// Null clears the field, while a wrong type or unknown name reports an error and leaves the old
// value. Sprites made by game code must be added before content that names them is read.
void FieldCodec<SpritePtr>::read(SpritePtr& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) {
    ctx.error("expected a sprite name or null");
    return;
  }
  SpritePtr s = SpriteLibrary::global().find(j.get<std::string>());
  if (!s) {
    ctx.error("unknown sprite '" + j.get<std::string>() + "'");
    return;
  }
  v = std::move(s);
}

void FieldCodec<SpritePtr>::write(const SpritePtr& v, Json& j) {
  if (v) j = v->name;
  else j = nullptr;
}

}  // namespace eng
