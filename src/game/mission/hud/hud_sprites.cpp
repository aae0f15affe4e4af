#include "game/mission/hud/hud_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

using eng::Vec2;

// Signed distance in sprite pixels (negative inside), for a pixel centre with y up.
using Sdf = std::function<float(Vec2)>;

constexpr float kOutline = 3.0f;         // pixels of dark edge around every shape
constexpr float kOutlineAlpha = 0.8f;

float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(Vec2::dot(pa, ba) / std::max(Vec2::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return (pa - ba * h).magnitude() - r;
}

float box(Vec2 p, Vec2 c, Vec2 half) {
  float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

float circle(Vec2 p, Vec2 c, float r) { return Vec2::distance(p, c) - r; }
float ring(Vec2 p, Vec2 c, float r, float half_width) { return std::fabs(Vec2::distance(p, c) - r) - half_width; }

// Convex polygon, counter-clockwise. Taken as a list so that no vector is made for every pixel.
float convex(Vec2 p, std::initializer_list<Vec2> corners) {
  const Vec2* v = corners.begin();
  const size_t n = corners.size();
  float d = -1e9f;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % n];
    Vec2 e = (b - a).normalized();
    d = std::max(d, Vec2::dot(p - a, Vec2{e.y, -e.x}));
  }
  return d;
}

// Buttons carry their own face: a translucent dark disc with a light rim behind the glyph, so
// that hiding the button's image hides the whole button.
enum class Face { None, Disc };

// White shape, dark outline, straight alpha, rows from the top. Drawn at twice the canvas size.
void draw(eng::SpriteLibrary& lib, const std::string& name, int w, int h, const Sdf& sdf,
          float outline = kOutline, Face face = Face::None) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const Vec2 centre{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
  const float radius = static_cast<float>(std::min(w, h)) * 0.5f - 1.0f;
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(h - 1 - row) + 0.5f};
      float d = sdf(p);
      float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
      float edge = std::clamp(0.5f - (d - outline), 0.0f, 1.0f) * kOutlineAlpha;
      // Glyph over its outline, then over the face: (grey level, alpha) composited front to back.
      float a = fill + edge * (1.0f - fill);
      float lum = fill;  // premultiplied
      if (face == Face::Disc) {
        float dd = Vec2::distance(p, centre) - radius;
        float disc = std::clamp(0.5f - dd, 0.0f, 1.0f);
        float rim = std::clamp(0.5f - std::fabs(dd + 2.5f) + 1.5f, 0.0f, 1.0f) * disc;
        float faceA = disc * 0.42f + rim * 0.4f * (1.0f - 0.42f);
        float faceL = rim * 0.4f * (1.0f - 0.42f);
        lum += faceL * (1.0f - a);
        a += faceA * (1.0f - a);
      }
      float white = a > 0 ? lum / a : 0.0f;
      size_t i = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      auto v = static_cast<uint8_t>(std::lround(std::clamp(white, 0.0f, 1.0f) * 255.0f));
      px[i] = px[i + 1] = px[i + 2] = v;
      px[i + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  lib.add(name, w, h, px.data(), {}, 2);
}

// A button icon: the glyph drawn smaller inside its disc face.
void icon(eng::SpriteLibrary& lib, const std::string& name, const Sdf& glyph) {
  constexpr int kSize = 160;
  constexpr float kInset = 32;  // the 96-pixel glyph design sits in the middle of the face
  draw(lib, name, kSize, kSize, [&glyph](Vec2 p) { return glyph(p - Vec2{kInset, kInset}); }, kOutline, Face::Disc);
}

void marker_sprites(eng::SpriteLibrary& lib) {
  // Off-screen arrow, pointing up (+y); the marker's z rotation aims it.
  draw(lib, "hud_arrow", 64, 64, [](Vec2 p) {
    return std::min(convex(p, {{32, 60}, {8, 26}, {56, 26}}), box(p, {32, 18}, {8, 12}));
  });
  // Near marker: corner brackets around the target.
  draw(lib, "hud_near", 96, 96, [](Vec2 p) {
    float d = 1e9f;
    const float lo = 10, hi = 86, len = 22, r = 2.5f;
    for (Vec2 c : {Vec2{lo, lo}, Vec2{lo, hi}, Vec2{hi, lo}, Vec2{hi, hi}}) {
      float sx = c.x < 48 ? 1.0f : -1.0f, sy = c.y < 48 ? 1.0f : -1.0f;
      d = std::min(d, capsule(p, c, {c.x + sx * len, c.y}, r));
      d = std::min(d, capsule(p, c, {c.x, c.y + sy * len}, r));
    }
    return d;
  });
  // Far marker: a small square frame (the display turns it 45 degrees into a diamond).
  draw(lib, "hud_far", 48, 48, [](Vec2 p) { return std::fabs(box(p, {24, 24}, {14, 14})) - 2.5f; });
  // Far waypoint marker: the square frame with a dot in the middle.
  draw(lib, "hud_far_wp", 48, 48, [](Vec2 p) {
    return std::min(std::fabs(box(p, {24, 24}, {15, 15})) - 3.0f, circle(p, {24, 24}, 5));
  });
  // The lead indicator of an enemy aircraft: a small ring.
  draw(lib, "hud_lead", 32, 32, [](Vec2 p) { return ring(p, {16, 16}, 9, 2.5f); });
}

void radar_sprites(eng::SpriteLibrary& lib) {
  draw(lib, "blip_wp", 32, 32, [](Vec2 p) { return ring(p, {16, 16}, 9, 3); }, 2.5f);
  // Landing point: a runway strip with a threshold bar.
  draw(lib, "blip_land", 32, 32, [](Vec2 p) {
    return std::min(box(p, {16, 16}, {4, 12}), box(p, {16, 6}, {10, 2}));
  }, 2.5f);
  // Aircraft: an arrowhead pointing along its heading (+y).
  draw(lib, "blip_air", 32, 32, [](Vec2 p) { return convex(p, {{16, 29}, {6, 5}, {16, 11}, {26, 5}}); }, 2.5f);
  // Ship: a long hull with a pointed bow.
  draw(lib, "blip_ship", 32, 32, [](Vec2 p) {
    return std::min(box(p, {16, 13}, {4.5f, 9}), convex(p, {{16, 30}, {11.5f, 21}, {20.5f, 21}}));
  }, 2.5f);
  draw(lib, "blip_dot", 32, 32, [](Vec2 p) { return box(p, {16, 16}, {6, 6}); }, 2.5f);
  // The own aircraft in the middle of the disc, nose up.
  draw(lib, "radar_self", 32, 32, [](Vec2 p) {
    float d = capsule(p, {16, 5}, {16, 28}, 2.2f);
    d = std::min(d, capsule(p, {5, 17}, {27, 17}, 2.2f));
    return std::min(d, capsule(p, {11, 6}, {21, 6}, 2.0f));
  }, 2.5f);
  // Disc: a translucent face is an Image colour; these are the range rings and the north tick.
  draw(lib, "radar_rings", 256, 256, [](Vec2 p) {
    Vec2 c{128, 128};
    float d = std::min(ring(p, c, 120, 2.5f), ring(p, c, 60, 1.2f));
    d = std::min(d, capsule(p, {128, 8}, {128, 248}, 0.8f));
    d = std::min(d, capsule(p, {8, 128}, {248, 128}, 0.8f));
    return std::min(d, convex(p, {{128, 254}, {118, 234}, {138, 234}}));
  }, 2.0f);
}

void icon_sprites(eng::SpriteLibrary& lib) {
  // Secondary weapons by sec_weapon: 0 guns only, 1 rockets, 2 torpedo, 3 bombs, 4 none.
  icon(lib, "icon_guns", [](Vec2 p) {
    float d = capsule(p, {36, 18}, {36, 78}, 5);
    d = std::min(d, capsule(p, {60, 18}, {60, 78}, 5));
    return std::min(d, box(p, {48, 26}, {22, 8}));
  });
  icon(lib, "icon_rocket", [](Vec2 p) {
    float d = capsule(p, {48, 22}, {48, 70}, 9);
    d = std::min(d, convex(p, {{48, 88}, {39, 68}, {57, 68}}));
    d = std::min(d, convex(p, {{39, 34}, {26, 14}, {39, 22}}));
    return std::min(d, convex(p, {{57, 34}, {57, 22}, {70, 14}}));
  });
  icon(lib, "icon_torpedo", [](Vec2 p) {
    float d = capsule(p, {18, 48}, {72, 48}, 9);
    d = std::min(d, convex(p, {{72, 48}, {86, 38}, {86, 58}}));
    return std::min(d, capsule(p, {80, 34}, {80, 62}, 2.5f));
  });
  icon(lib, "icon_bomb", [](Vec2 p) {
    float d = capsule(p, {48, 30}, {48, 60}, 16);
    d = std::min(d, box(p, {48, 84}, {14, 4}));
    return std::min(d, box(p, {48, 76}, {3, 8}));
  });
  icon(lib, "icon_none", [](Vec2 p) {
    return std::min(ring(p, {48, 48}, 34, 5), capsule(p, {24, 24}, {72, 72}, 5));
  });
  // Landing gear: 0 retracted (wheel tucked into a bar), 1 down (strut and wheel below).
  icon(lib, "icon_gear_up", [](Vec2 p) {
    float d = box(p, {48, 66}, {34, 6});
    return std::min(d, ring(p, {48, 44}, 12, 4));
  });
  icon(lib, "icon_gear_down", [](Vec2 p) {
    float d = box(p, {48, 80}, {34, 6});
    d = std::min(d, capsule(p, {48, 74}, {48, 38}, 4));
    return std::min(d, ring(p, {48, 26}, 15, 5));
  });
  icon(lib, "icon_camera", [](Vec2 p) {
    float d = box(p, {42, 44}, {26, 18});
    d = std::min(d, convex(p, {{66, 44}, {86, 28}, {86, 60}}));
    return std::max(d, -circle(p, {42, 44}, 8));
  });
  icon(lib, "icon_pause", [](Vec2 p) {
    return std::min(box(p, {36, 48}, {8, 26}), box(p, {60, 48}, {8, 26}));
  });
  icon(lib, "icon_switch", [](Vec2 p) {
    float d = capsule(p, {22, 58}, {66, 58}, 4);
    d = std::min(d, convex(p, {{80, 58}, {64, 70}, {64, 46}}));
    d = std::min(d, capsule(p, {30, 36}, {74, 36}, 4));
    return std::min(d, convex(p, {{16, 36}, {32, 24}, {32, 48}}));
  });
}

void display_sprites(eng::SpriteLibrary& lib) {
  // Gun cross: a ring with four ticks and a centre dot.
  draw(lib, "gun_cross", 96, 96, [](Vec2 p) {
    Vec2 c{48, 48};
    float d = ring(p, c, 26, 2.2f);
    d = std::min(d, capsule(p, {48, 66}, {48, 86}, 2.2f));
    d = std::min(d, capsule(p, {48, 10}, {48, 30}, 2.2f));
    d = std::min(d, capsule(p, {10, 48}, {30, 48}, 2.2f));
    d = std::min(d, capsule(p, {66, 48}, {86, 48}, 2.2f));
    return std::min(d, circle(p, c, 3));
  });
  // Bullet hole: a dark core with radial cracks, drawn white so the overlay's colour sets the tone.
  draw(lib, "bullet_hole", 128, 128, [](Vec2 p) {
    Vec2 c{64, 64};
    float d = ring(p, c, 12, 4);
    const float angles[] = {10, 62, 118, 165, 212, 260, 305, 340};
    const float lengths[] = {56, 40, 52, 34, 58, 44, 50, 38};
    for (int k = 0; k < 8; ++k) {
      float a = angles[k] * 3.14159265f / 180.0f;
      Vec2 dir{std::cos(a), std::sin(a)};
      d = std::min(d, capsule(p, c + dir * 14.0f, c + dir * lengths[k], 1.4f));
    }
    return std::min(d, ring(p, c, 30, 1.0f));
  }, 2.0f);
}

// The cockpit's instruments: a face with a scale of ticks round the rim, and needles that
// point up (+y) from the middle, where the display turns them.
void cockpit_sprites(eng::SpriteLibrary& lib) {
  constexpr int kSize = 256;  // a 128-unit dial
  const Vec2 c{kSize * 0.5f, kSize * 0.5f};
  draw(lib, "dial_face", kSize, kSize, [c](Vec2 p) {
    float d = ring(p, c, 114, 2.5f);
    // Only the ticks beside the pixel's bearing can reach it: they are 10 degrees (over 15 pixels)
    // apart even at their inner ends, and a pixel shows a tick only within 5 pixels of it. Testing
    // those few instead of all 36 keeps every pixel and takes this sprite off the start-up's bill.
    constexpr int kTicks = 36;
    const float bearing = std::atan2(p.x - c.x, p.y - c.y) * 180.0f / 3.14159265f;
    const int nearest = static_cast<int>(std::lround(bearing / 10.0f));
    for (int n = nearest - 1; n <= nearest + 1; ++n) {
      const int k = (n % kTicks + kTicks) % kTicks;
      const float a = static_cast<float>(k) * 10.0f * 3.14159265f / 180.0f;
      const Vec2 dir{std::sin(a), std::cos(a)};
      const float inner = k % 3 == 0 ? 90.0f : 100.0f;
      d = std::min(d, capsule(p, c + dir * inner, c + dir * 110.0f, k % 3 == 0 ? 2.6f : 1.4f));
    }
    return d;
  }, 2.0f, Face::Disc);
  draw(lib, "dial_needle", kSize, kSize, [c](Vec2 p) {
    return std::min(convex(p, {{c.x, c.y + 104}, {c.x - 5, c.y}, {c.x, c.y - 18}, {c.x + 5, c.y}}), circle(p, c, 9));
  }, 2.0f);
  draw(lib, "dial_needle_short", kSize, kSize, [c](Vec2 p) {
    return convex(p, {{c.x, c.y + 64}, {c.x - 9, c.y}, {c.x, c.y - 12}, {c.x + 9, c.y}});
  }, 2.0f);
}

}  // namespace

void register_hud_sprites(eng::SpriteLibrary& library) {
  marker_sprites(library);
  radar_sprites(library);
  icon_sprites(library);
  display_sprites(library);
  cockpit_sprites(library);
}
