#pragma once
// The sun: one directional light shining along its object's forward axis. With several, the
// renderer uses the first active one; with none, surfaces get only the ambient light.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/render_node.h"

namespace eng {

class Scene;

class Light : public Component, public RenderNode {
 public:
  Light() : RenderNode(Kind::Light) {}
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void set_intensity(float i) { intensity_ = i; }
  // The direction the light travels (its object's forward axis).
  Vec3 direction() const;

  static Light* main(const Scene& scene);
  static void declare_fields(Fields<Light>& f);

 private:
  Color color_{1.0f, 0.96f, 0.88f, 1};
  float intensity_ = 1.0f;
};

}  // namespace eng
