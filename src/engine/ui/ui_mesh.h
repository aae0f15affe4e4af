#pragma once
// The geometry of a frame's interface, built on the CPU: screen-space vertices (window pixels,
// y up) in batches that share textures. A batch binds one colour texture and one glyph page, so
// sprites from the atlas and text from one glyph page draw together.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/rect.h"

namespace eng {

class UiTexture;

struct UiVertex {
  Vec2 position;     // window pixels
  Vec2 uv;
  uint8_t color[4];  // straight alpha
  float glyph;       // 0 samples the colour texture, 1 the glyph page's coverage
  Vec4 clip;         // x0, y0, x1, y1 in window pixels; fragments outside are dropped
};

struct UiBatch {
  const UiTexture* color_texture = nullptr;
  const UiTexture* glyph_texture = nullptr;
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

class UiMesh {
 public:
  void clear();
  // Opens geometry that samples `texture` (a glyph page when glyph is true); returns the index
  // of the next vertex, which triangle() indices are relative to.
  uint32_t begin(const UiTexture* texture, bool glyph);
  void vertex(Vec2 position, Vec2 uv, Color color) { vertex(position, uv, pack(color)); }
  struct Rgba8 {
    uint8_t v[4];
  };
  static Rgba8 pack(Color c);
  void vertex(Vec2 position, Vec2 uv, Rgba8 color);
  void triangle(uint32_t base, uint32_t a, uint32_t b, uint32_t c);
  void quad(uint32_t base) {  // the four vertices after base: ll, ul, ur, lr
    triangle(base, 0, 1, 2);
    triangle(base, 0, 2, 3);
  }
  void set_clip(const Rect* clip);  // null: no clipping

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiBatch> batches_;
  float glyph_ = 0;
  Vec4 clip_{-1e9f, -1e9f, 1e9f, 1e9f};
};

}  // namespace eng
