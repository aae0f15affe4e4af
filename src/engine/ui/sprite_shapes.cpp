// The built-in sprites, drawn from signed distances so that their edges are antialiased at any
// size. They are drawn at twice their size in canvas units (pixels_per_unit 2), which keeps
// them sharp on high-density screens; Image::pixels_per_unit_multiplier rescales sliced edges.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/sprite.h"

namespace eng {

struct SpriteShapes {
  // Signed distance in pixels, negative inside, for a pixel centre.
  using Sdf = std::function<float(Vec2)>;

  static void draw(SpriteLibrary& lib, const std::string& name, int w, int h, const Sdf& sdf, Vec4 border = {},
                   float ppu = 2) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float d = sdf({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        auto v = static_cast<uint8_t>(std::lround(a * 255.0f));
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        px[i] = px[i + 1] = px[i + 2] = px[i + 3] = v;  // premultiplied white
      }
    lib.insert(name, w, h, px, border, ppu);
  }

  static void alpha(SpriteLibrary& lib, const std::string& name, int w, int h,
                    const std::function<float(Vec2)>& a_of, float ppu = 2) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float a = std::clamp(a_of({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
        auto v = static_cast<uint8_t>(std::lround(a * 255.0f));
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        px[i] = px[i + 1] = px[i + 2] = px[i + 3] = v;
      }
    lib.insert(name, w, h, px, {}, ppu);
  }

  static float box(Vec2 p, Vec2 c, Vec2 half, float radius) {
    float qx = std::fabs(p.x - c.x) - (half.x - radius), qy = std::fabs(p.y - c.y) - (half.y - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
  }

  // Convex polygon, counter-clockwise: the largest signed distance to its edge lines.
  static float convex(Vec2 p, const std::vector<Vec2>& v) {
    float d = -1e9f;
    for (size_t i = 0; i < v.size(); ++i) {
      Vec2 a = v[i], b = v[(i + 1) % v.size()];
      Vec2 e = (b - a).normalized();
      Vec2 n{e.y, -e.x};  // outward for counter-clockwise order
      d = std::max(d, Vec2::dot(p - a, n));
    }
    return d;
  }
};

void build_builtin_sprites(SpriteLibrary& lib) {
  using S = SpriteShapes;
  // Solid: plain coloured panels, bars and fades.
  S::draw(lib, "white", 8, 8, [](Vec2) { return -1.0f; }, {}, 1);

  const Vec2 c{64, 64};
  S::draw(lib, "circle", 128, 128, [c](Vec2 p) { return Vec2::distance(p, c) - 63.0f; });
  S::draw(lib, "ring", 128, 128, [c](Vec2 p) {
    float r = Vec2::distance(p, c);
    return std::max(r - 63.0f, 51.0f - r);
  });
  // Sliced panels: corners of radius 12 canvas units, stretchable middle.
  S::draw(lib, "rounded_rect", 64, 64, [](Vec2 p) { return S::box(p, {32, 32}, {31.5f, 31.5f}, 24.0f); },
          {28, 28, 28, 28});
  S::draw(lib, "rounded_frame", 64, 64, [](Vec2 p) {
    float d = S::box(p, {32, 32}, {31.5f, 31.5f}, 24.0f);
    return std::fabs(d + 2.5f) - 2.5f;
  }, {28, 28, 28, 28});
  S::draw(lib, "frame", 32, 32, [](Vec2 p) {
    float d = S::box(p, {16, 16}, {15.5f, 15.5f}, 0.0f);
    return std::fabs(d + 2.5f) - 2.5f;
  }, {8, 8, 8, 8});
  S::alpha(lib, "glow", 128, 128, [c](Vec2 p) {
    float t = std::clamp(1.0f - Vec2::distance(p, c) / 63.0f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  });
  // Pointing up (+y); rotate the image to aim it.
  S::draw(lib, "arrow", 128, 128, [](Vec2 p) {
    float head = S::convex(p, {{64, 124}, {10, 62}, {118, 62}});
    float shaft = S::box(p, {64, 34}, {20, 30}, 0.0f);
    return std::min(head, shaft);
  });
  S::draw(lib, "triangle", 128, 128, [](Vec2 p) { return S::convex(p, {{64, 122}, {6, 12}, {122, 12}}); });
  // Opaque at the left (bottom), clear at the right (top).
  S::alpha(lib, "gradient_horizontal", 256, 4, [](Vec2 p) { return 1.0f - (p.x - 0.5f) / 255.0f; }, 1);
  S::alpha(lib, "gradient_vertical", 4, 256, [](Vec2 p) { return 1.0f - (p.y - 0.5f) / 255.0f; }, 1);
}

}  // namespace eng
