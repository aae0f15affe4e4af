#pragma once
// Pixels the interface draws from, kept on the CPU so layout, text and tests run without GL.
// The renderer uploads a texture the first time it is drawn and again whenever its version moves.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/rect.h"

namespace eng {

enum class TextureFormat : uint8_t {
  Rgba8,  // premultiplied alpha
  Alpha8  // coverage only (glyph pages)
};

class UiTexture {
 public:
  UiTexture(int width, int height, TextureFormat format);
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytes_per_pixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
  uint64_t id() const { return id_; }         // unique for the process
  uint32_t version() const { return version_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Writable pixels; call touch() after changing them so the renderer uploads them again.
  std::vector<uint8_t>& pixels_for_writing() { return pixels_; }
  void touch() { ++version_; }
  // Normalised texture coordinates of a pixel rectangle (y up: row 0 is the bottom row).
  Rect uv_of(int x, int y, int w, int h) const;

 private:
  int width_, height_;
  TextureFormat format_;
  uint64_t id_;
  uint32_t version_ = 1;
  std::vector<uint8_t> pixels_;
};

// Places rectangles on rows of a texture page, first fit. Glyphs and small sprites arrive one
// at a time and are never removed, which is what rows handle well.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  struct Spot {
    int x, y;
  };
  std::optional<Spot> place(int w, int h);

 private:
  struct Shelf {
    int y, height, used;
  };
  int width_, height_;
  int top_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace eng
