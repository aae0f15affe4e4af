/*
 * Turns a camera's settings and its object's transform into matrices, moves points between world,
 * viewport and screen pixels, and tests boxes for drawing. The pixel rectangle gives the aspect,
 * the aspect gives the projection, and screen conversions chain through the viewport ones. Nothing
 * is cached: a call reads the current transform and screen size, so a resize shows at once. The
 * way back to world space uses the tangent of half the view angle instead of inverting a matrix.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/frustum.h"
#include "engine/render/screen.h"

namespace eng {

void ViewRect::declare_fields(Fields<ViewRect>& f) {
  f.add("x", &ViewRect::x).range(0, 1);
  f.add("y", &ViewRect::y).range(0, 1);
  f.add("width", &ViewRect::width).range(0, 1);
  f.add("height", &ViewRect::height).range(0, 1);
}

void Camera::declare_fields(Fields<Camera>& f) {
  f.property("field_of_view", &Camera::field_of_view, &Camera::set_field_of_view).range(1, 179).units("deg");
  f.property("near_clip_plane", &Camera::near_clip_plane, &Camera::set_near_clip_plane).range(1e-4, 1e7).units("m");
  f.property("far_clip_plane", &Camera::far_clip_plane, &Camera::set_far_clip_plane).range(1e-3, 1e8).units("m");
  f.add("depth", &Camera::depth_);
  f.add("rect", &Camera::rect_);
  f.add("background_color", &Camera::background_);
  f.property("clear_mode", &Camera::clear_mode_number, &Camera::set_clear_mode_number)
      .range(0, 3)
      .doc("0 sky, 1 solid colour, 2 depth only, 3 nothing");
  f.add("culling_mask", &Camera::culling_mask_);
  f.add("layer_cull_distances", &Camera::layer_cull_distances_).units("m").doc("per layer; 0 is the far plane");
  f.add("layer_cull_spherical", &Camera::spherical_);
}

// Non-finite input keeps the old angle. The clamp keeps the half angle at 89.5 degrees or less,
// where its tangent is still finite.
void Camera::set_field_of_view(float degrees) {
  if (std::isfinite(degrees)) fov_ = std::clamp(degrees, 1.0f, 179.0f);
}

// Near and far are not compared here, so they can be set in either order; projection_matrix()
// settles a conflict.
void Camera::set_near_clip_plane(float metres) {
  if (std::isfinite(metres) && metres > 0) near_ = metres;
}

void Camera::set_far_clip_plane(float metres) {
  if (std::isfinite(metres) && metres > 0) far_ = metres;
}

// A negative distance is stored as 0, which cull_distance() reads as the far plane.
void Camera::set_layer_cull_distance(int layer, float metres) {
  if (layer >= 0 && layer < 32 && std::isfinite(metres)) layer_cull_distances_[static_cast<size_t>(layer)] = std::max(metres, 0.0f);
}

float Camera::cull_distance(int layer) const {
  float d = layer >= 0 && layer < 32 ? layer_cull_distances_[static_cast<size_t>(layer)] : 0.0f;
  return d > 0 ? std::min(d, far_) : far_;
}

// Clamps the edges, not the size, so a rectangle hanging off the screen is cut: x -0.25 with width
// 0.5 on 800 pixels starts at 0 and is 200 wide.
PixelRect Camera::pixel_rect() const {
  ScreenSize s = screen_size();
  auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
  PixelRect r = pixel_rect();
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::projection_matrix() const {
  // Keeps the depth range from collapsing: near 10 with far 5 projects with far 10.01.
  float n = near_, f = std::max(far_, near_ * 1.001f);
  return Mat4::perspective(fov_, aspect(), n, f);
}

Mat4 Camera::world_to_camera_matrix() const {
  const Transform& t = transform();
  // Moves the camera to the origin first, then undoes its rotation. Scale is left out, so a scaled
  // parent does not distort the view.
  return Mat4::rotation(Quat::inverse(t.rotation())) * Mat4::translation(-t.position());
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
  Vec3 v = world_to_camera_matrix().transform_point(world);
  Vec4 clip = projection_matrix() * Vec4(v, 1.0f);
  float w = clip.w;
  if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;  // in the camera's plane: far off to the side
  return {0.5f + 0.5f * clip.x / w, 0.5f + 0.5f * clip.y / w, v.z};
}

Vec3 Camera::viewport_to_screen_point(Vec3 vp) const {
  PixelRect r = pixel_rect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::screen_to_viewport_point(Vec3 sp) const {
  PixelRect r = pixel_rect();
  return {r.width > 0 ? (sp.x - r.x) / r.width : 0.0f, r.height > 0 ? (sp.y - r.y) / r.height : 0.0f, sp.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const { return viewport_to_screen_point(world_to_viewport_point(world)); }

// Inverse of world_to_viewport_point(). At 60 degrees t is about 0.577, so the top edge (y = 1) at
// z = 10 lies 5.77 m above the axis.
Vec3 Camera::viewport_to_world_point(Vec3 vp) const {
  float t = std::tan(fov_ * kDeg2Rad * 0.5f);
  Vec3 local{(vp.x * 2 - 1) * t * aspect() * vp.z, (vp.y * 2 - 1) * t * vp.z, vp.z};
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * local;
}

Vec3 Camera::screen_to_world_point(Vec3 sp) const { return viewport_to_world_point(screen_to_viewport_point(sp)); }

Ray Camera::viewport_point_to_ray(Vec3 vp) const {
  float t = std::tan(fov_ * kDeg2Rad * 0.5f);
  Vec3 local{(vp.x * 2 - 1) * t * aspect(), (vp.y * 2 - 1) * t, 1.0f};
  const Transform& tr = transform();
  Vec3 dir = (tr.rotation() * local).normalized();
  // Local z is 1 before normalising, so scaling by near_ lands exactly on the near plane; the unit
  // direction would fall short of it off-centre.
  return {tr.position() + tr.rotation() * (local * near_), dir};
}

Ray Camera::screen_point_to_ray(Vec3 sp) const { return viewport_point_to_ray(screen_to_viewport_point(sp)); }

bool Camera::would_draw(const Bounds& box, int layer) const {
  // The range test comes first because shifting by 32 or more is undefined.
  if (layer < 0 || layer > 31 || !(culling_mask_ & (1u << layer))) return false;
  float limit = cull_distance(layer);
  Vec3 cam = transform().position();
  Vec3 c = box.center();
  float radius = box.extents().magnitude();
  if (spherical_) {
    // Measures to the near side of the box's bounding sphere: centre at 103, radius 5 and limit
    // 100 gives 98, so it is kept.
    if (Vec3::distance(cam, c) - radius > limit) return false;
  } else {
    if (Vec3::dot(c - cam, transform().forward()) - radius > limit) return false;
  }
  return Frustum::from_matrix(view_projection_matrix()).intersects(box);
}

Camera* Camera::main(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* c : scene.find_objects_of_type<Camera>()) {
    if (!c->is_active_and_enabled()) continue;
    if (c->game_object().compare_tag("MainCamera")) return c;
    // The strict comparison keeps the first of several cameras with equal depth.
    if (!best || c->depth() < best->depth()) best = c;
  }
  return best;
}

}  // namespace eng
