#include "engine/ui/texture.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> next_texture_id{1};
}

UiTexture::UiTexture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), id_(next_texture_id++) {
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytes_per_pixel()), 0);
}

Rect UiTexture::uv_of(int x, int y, int w, int h) const {
  float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
  return {static_cast<float>(x) * iw, static_cast<float>(y) * ih, static_cast<float>(w) * iw, static_cast<float>(h) * ih};
}

std::optional<ShelfPacker::Spot> ShelfPacker::place(int w, int h) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
  // The lowest shelf that is tall enough but not much taller keeps the page dense.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height < h || s.height > h + h / 2 + 2 || s.used + w > width_) continue;
    if (!best || s.height < best->height) best = &s;
  }
  if (!best) {
    if (top_ + h > height_) {
      // No new row fits: accept any shelf with room, whatever its height.
      for (Shelf& s : shelves_)
        if (s.height >= h && s.used + w <= width_) {
          best = &s;
          break;
        }
      if (!best) return std::nullopt;
    } else {
      shelves_.push_back({top_, h, 0});
      top_ += h;
      best = &shelves_.back();
    }
  }
  Spot spot{best->used, best->y};
  best->used += w;
  return spot;
}

}  // namespace eng
