#pragma once
// The sea: an endless plane at its object's height (the sea surface is y = 0) that follows
// the camera out to the draw distance, coloured by its material's "_Color", reflecting the
// sky (the global "CubeMap" when set) and glinting where moving waves catch the sun. Its
// material's "_BumpMap" offset moves the wave pattern, as a scenery behaviour does each step.
#include "engine/render/renderer.h"

namespace eng {

class SeaRenderer : public Renderer, public Component {
 public:
  SeaRenderer();
  Component& as_component() override { return *this; }
  Bounds bounds() const override;

  // Metres across one repeat of the wave pattern.
  float wave_scale() const { return wave_scale_; }
  void set_wave_scale(float m) { if (m > 0) wave_scale_ = m; }
  // Strength of the glints (0 turns them off).
  float highlight() const { return highlight_; }
  void set_highlight(float h) { highlight_ = h; }
  // How far the sea reaches from the camera (0: the camera's draw distance for the layer).
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; }
  // The waves drift by themselves at this speed (pattern units per second), on top of the offset.
  Vec2 drift() const { return drift_; }
  void set_drift(Vec2 d) { drift_ = d; }

  static void declare_fields(Fields<SeaRenderer>& f);

 protected:
  std::shared_ptr<Material> default_material() const override;

 private:
  float wave_scale_ = 60;
  float highlight_ = 1;
  float radius_ = 0;
  Vec2 drift_{0.004f, 0.0025f};
};

}  // namespace eng
