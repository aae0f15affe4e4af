/*
 * Builds the point list behind a camera-facing ribbon, and gives trails and billboards their
 * culling boxes and materials. Each late update runs record(), which stores the game time, drops
 * expired points and then moves or extends the head. age_of() measures against that stored time,
 * so ages stand still between records. Both classes draw with their assigned material, or else
 * with one fallback shared by the class.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

std::shared_ptr<Material> soft_material() {
  MaterialDesc d;
  d.shader = "particle";
  d.blend = "alpha";
  d.texture = "white";
  return shared_material(d);
}

}  // namespace

void TrailRenderer::declare_fields(Fields<TrailRenderer>& f) {
  Renderer::declare_fields(f);
  f.add("time", &TrailRenderer::time_).range(0.001, 1e4).units("s");
  f.add("start_width", &TrailRenderer::start_width_).range(0, 1e4).units("m");
  f.add("end_width", &TrailRenderer::end_width_).range(0, 1e4).units("m");
  f.add("min_vertex_distance", &TrailRenderer::min_distance_).range(0, 1e4).units("m");
  f.add("emitting", &TrailRenderer::emitting_);
}

float TrailRenderer::age_of(const Point& p) const {
  return mathf::clamp01(static_cast<float>((now_ - p.born) / static_cast<double>(time_)));
}

void TrailRenderer::record() {
  now_ = scene().time().time();
  Vec3 here = transform().position();
  // Points older than the trail's time are gone; keep one so the tail fades smoothly.
  size_t drop = 0;
  while (drop + 1 < points_.size() && now_ - points_[drop + 1].born >= time_) ++drop;
  if (drop) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
  if (points_.size() == 1 && now_ - points_[0].born >= time_ && !emitting_) points_.clear();
  if (!emitting_) return;
  // The last point is the head that follows the object; it is left behind as a fixed point
  // once it is far enough from the previous one.
  if (points_.size() < 2) {
    points_.push_back({here, now_});
    // An empty trail gets a fixed start and a separate head at the same place.
    if (points_.size() < 2) points_.push_back({here, now_});
  } else if (Vec3::distance(points_[points_.size() - 2].position, here) >= min_distance_) {
    // The old head is pinned here and a copy becomes the new head, so distance is next measured
    // from this spot.
    points_.back() = {here, now_};
    points_.push_back({here, now_});
  } else {
    points_.back() = {here, now_};
  }
}

Bounds TrailRenderer::bounds() const {
  Vec3 here = transform().position();
  Bounds b{here, here};
  for (const Point& p : points_) b.encapsulate(p.position);
  float w = std::max(start_width_, end_width_);
  // Padding by the full larger width on every axis covers the ribbon whichever way it turns.
  b.min -= Vec3::one() * w;
  b.max += Vec3::one() * w;
  return b;
}

std::shared_ptr<Material> TrailRenderer::draw_material() const {
  if (auto m = shared_material()) return m;
  static std::shared_ptr<Material> fallback = soft_material();
  return fallback;
}

// A copy, so edits to one trail's material leave the shared one alone.
std::shared_ptr<Material> TrailRenderer::default_material() const { return std::make_shared<Material>(*soft_material()); }

void Billboard::declare_fields(Fields<Billboard>& f) {
  Renderer::declare_fields(f);
  f.add("size", &Billboard::size_).units("m");
  f.add("color", &Billboard::color_);
  f.add("upright", &Billboard::upright_);
}

Bounds Billboard::bounds() const {
  Vec3 p = transform().position();
  Vec3 s = transform().lossy_scale();
  // Half the longer side times just over the square root of 2 reaches the corners at any rotation;
  // a 2 by 1 sprite gives 1.4143.
  float r = 0.5f * std::max(size_.x * std::fabs(s.x), size_.y * std::fabs(s.y)) * 1.4143f;
  return {p - Vec3::one() * r, p + Vec3::one() * r};
}

std::shared_ptr<Material> Billboard::draw_material() const {
  if (auto m = shared_material()) return m;
  static std::shared_ptr<Material> fallback = [] {
    MaterialDesc d;
    d.shader = "particle";
    d.blend = "alpha";
    d.texture = "puff";
    // Qualified because the member shared_material() hides the free function.
    return eng::shared_material(d);
  }();
  return fallback;
}

std::shared_ptr<Material> Billboard::default_material() const { return std::make_shared<Material>(*draw_material()); }

}  // namespace eng
