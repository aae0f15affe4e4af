#pragma once
// A ribbon left behind a moving object (wing-tip vapour, smoke lines). It faces the camera,
// narrows from start_width to end_width and fades out over `time` seconds of game time. Its
// strength is the alpha of its material's colour ("_Color"), so game code fades the whole
// trail by changing one value.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

namespace eng {

class TrailRenderer : public Renderer, public Behaviour {
 public:
  TrailRenderer() : Renderer(Kind::Trail) {}
  Component& as_component() override { return *this; }

  float time() const { return time_; }
  void set_time(float seconds) { if (seconds > 0) time_ = seconds; }
  float start_width() const { return start_width_; }
  void set_start_width(float w) { start_width_ = w; }
  float end_width() const { return end_width_; }
  void set_end_width(float w) { end_width_ = w; }
  // A new point is laid when the object has moved this far from the last one.
  float min_vertex_distance() const { return min_distance_; }
  void set_min_vertex_distance(float m) { min_distance_ = std::max(m, 0.0f); }
  bool emitting() const { return emitting_; }
  void set_emitting(bool e) { emitting_ = e; }
  void clear() { points_.clear(); }

  struct Point {
    Vec3 position;
    double born = 0;  // game clock
  };
  // Oldest first; the last point follows the object.
  const std::vector<Point>& points() const { return points_; }
  // Age of a point as a fraction of the trail's time (0 new, 1 gone).
  float age_of(const Point& p) const;
  double now() const { return now_; }

  // Records the object's position at the current game time (the frame does this by itself).
  void record();
  Bounds bounds() const override;
  std::shared_ptr<Material> draw_material() const;

  static void declare_fields(Fields<TrailRenderer>& f);

 protected:
  void late_update() override { record(); }
  std::shared_ptr<Material> default_material() const override;

 private:
  float time_ = 1.5f;
  float start_width_ = 0.4f;
  float end_width_ = 0.0f;
  float min_distance_ = 1.0f;
  bool emitting_ = true;
  std::vector<Point> points_;
  double now_ = 0;
};

// A camera-facing sprite (a glow, a distant cloud, a marker) of its material, `size` metres
// across; `upright` keeps it standing and only turns it about the world up axis.
class Billboard : public Renderer, public Component {
 public:
  Billboard() : Renderer(Kind::Billboard) {}
  Component& as_component() override { return *this; }
  Vec2 size() const { return size_; }
  void set_size(Vec2 s) { size_ = s; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool upright() const { return upright_; }
  void set_upright(bool u) { upright_ = u; }
  Bounds bounds() const override;
  std::shared_ptr<Material> draw_material() const;

  static void declare_fields(Fields<Billboard>& f);

 protected:
  std::shared_ptr<Material> default_material() const override;

 private:
  Vec2 size_{1, 1};
  Color color_ = Color::white();
  bool upright_ = false;
};

}  // namespace eng
