/*
 * Collects vertices and indices in drawing order and cuts the indices into consecutive batches.
 * Callers use begin() to pick the texture, add vertices, then add triangles relative to the index
 * begin() returned; glyph and clip state is copied into each vertex as it is added.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

uint32_t UiMesh::begin(const UiTexture* texture, bool glyph) {
  glyph_ = glyph ? 1.0f : 0.0f;
  UiBatch* b = batches_.empty() ? nullptr : &batches_.back();
  // Only the slot for this kind of texture matters, so atlas sprite, text, atlas sprite stay in
  // one batch, while text from a second glyph page opens another.
  bool fits = b && (glyph ? (!b->glyph_texture || b->glyph_texture == texture)
                          : (!b->color_texture || b->color_texture == texture));
  if (!fits) {
    UiBatch nb;
    nb.first_index = static_cast<uint32_t>(indices_.size());
    batches_.push_back(nb);
    b = &batches_.back();
  }
  if (glyph) b->glyph_texture = texture;
  else b->color_texture = texture;
  return static_cast<uint32_t>(vertices_.size());
}

UiMesh::Rgba8 UiMesh::pack(Color c) {
  // Clamped first, as a float outside the byte's range has no defined conversion; adding 0.5
  // rounds, so 0.5 becomes 128.
  auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {{byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
}

void UiMesh::vertex(Vec2 position, Vec2 uv, Rgba8 color) {
  UiVertex& v = vertices_.emplace_back();
  v.position = position;
  v.uv = uv;
  for (int i = 0; i < 4; ++i) v.color[i] = color.v[i];
  v.glyph = glyph_;
  v.clip = clip_;
}

void UiMesh::triangle(uint32_t base, uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(base + a);
  indices_.push_back(base + b);
  indices_.push_back(base + c);
  // Needs an earlier begin() since the last clear(), or there is no batch to count into.
  batches_.back().index_count += 3;
}

// Affects later vertices only and never splits a batch. clear() leaves it in force.
void UiMesh::set_clip(const Rect* clip) {
  clip_ = clip ? Vec4{clip->x, clip->y, clip->x_max(), clip->y_max()} : Vec4{-1e9f, -1e9f, 1e9f, 1e9f};
}

}  // namespace eng
