#pragma once
// A view into the scene: projection, viewport, clearing, what it draws and how far. The
// projections work without a graphics context, so head-up display code runs and is tested
// headless.
//
// Viewport coordinates run 0..1 across the camera's own rectangle with (0, 0) at the lower
// left; screen coordinates are pixels of the drawable with the origin at the lower left.
// Projected points carry in z their distance in front of the camera along its view axis, in
// metres: negative means behind the camera (x and y then come out mirrored, as a perspective
// divide by a negative depth gives).
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/math/mat4.h"
#include "engine/mesh/mesh_data.h"
#include "engine/render/render_node.h"

namespace eng {

class Scene;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit
  Vec3 point_at(float distance) const { return origin + direction * distance; }
};

// A rectangle in viewport fractions of the screen.
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
  static void declare_fields(Fields<ViewRect>& f);
};

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class CameraClear : int {
  Sky = 0,         // the scene's sky (gradient or cube map)
  SolidColor = 1,  // the background colour
  DepthOnly = 2,   // keeps what earlier cameras drew
  Nothing = 3,
};

class Camera : public Component, public RenderNode {
 public:
  Camera() : RenderNode(Kind::Camera) { layer_cull_distances_.fill(0.0f); }

  // Vertical field of view in degrees (1..179).
  float field_of_view() const { return fov_; }
  void set_field_of_view(float degrees);
  float near_clip_plane() const { return near_; }
  void set_near_clip_plane(float metres);
  float far_clip_plane() const { return far_; }
  void set_far_clip_plane(float metres);
  // Cameras draw in increasing depth; a higher one draws over a lower one.
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  const ViewRect& rect() const { return rect_; }
  void set_rect(const ViewRect& r) { rect_ = r; }
  Color background_color() const { return background_; }
  void set_background_color(Color c) { background_ = c; }
  CameraClear clear_mode() const { return clear_; }
  void set_clear_mode(CameraClear c) { clear_ = c; }
  int clear_mode_number() const { return static_cast<int>(clear_); }
  void set_clear_mode_number(int c) { clear_ = static_cast<CameraClear>(c); }
  // Bit per layer: objects on layers not in the mask are not drawn.
  uint32_t culling_mask() const { return culling_mask_; }
  void set_culling_mask(uint32_t mask) { culling_mask_ = mask; }

  // Per-layer draw distances: 0 means the far plane. With spherical culling the distance is
  // measured straight from the camera (turning the view does not pop objects in and out);
  // otherwise along the view axis.
  const std::array<float, 32>& layer_cull_distances() const { return layer_cull_distances_; }
  void set_layer_cull_distances(const std::array<float, 32>& d) { layer_cull_distances_ = d; }
  void set_layer_cull_distance(int layer, float metres);
  bool layer_cull_spherical() const { return spherical_; }
  void set_layer_cull_spherical(bool s) { spherical_ = s; }
  // The effective draw distance of a layer.
  float cull_distance(int layer) const;

  // ---- projections (headless) ----
  PixelRect pixel_rect() const;  // of the current screen size
  float aspect() const;
  Mat4 projection_matrix() const;
  Mat4 world_to_camera_matrix() const;
  Mat4 view_projection_matrix() const { return projection_matrix() * world_to_camera_matrix(); }

  Vec3 world_to_viewport_point(Vec3 world) const;
  Vec3 world_to_screen_point(Vec3 world) const;
  // z is the distance in front of the camera along its view axis.
  Vec3 viewport_to_world_point(Vec3 viewport) const;
  Vec3 screen_to_world_point(Vec3 screen) const;
  Vec3 screen_to_viewport_point(Vec3 screen) const;
  Vec3 viewport_to_screen_point(Vec3 viewport) const;
  // A ray from the near plane through the point (z ignored).
  Ray viewport_point_to_ray(Vec3 viewport) const;
  Ray screen_point_to_ray(Vec3 screen) const;

  // Whether a world box on a layer would be drawn: layer mask, draw distance, view volume.
  bool would_draw(const Bounds& world_box, int layer) const;

  // The scene's main camera: the first active one tagged "MainCamera", else the first active
  // one with the lowest depth; null when there is none.
  static Camera* main(const Scene& scene);

  static void declare_fields(Fields<Camera>& f);

 private:
  float fov_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  ViewRect rect_;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClear clear_ = CameraClear::Sky;
  uint32_t culling_mask_ = 0xffffffffu;
  std::array<float, 32> layer_cull_distances_;
  bool spherical_ = false;
};

}  // namespace eng
