#pragma once
// Glow: the flash of a muzzle or an explosion. It faces the scene camera (world up) and fades:
// its vertex colours drop to 60 % when it starts and lose another 30 % every fixed step, every
// channel alike (with additive blending, darker is fainter).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/mesh/mesh_filter.h"

class Glow : public eng::Behaviour {
 public:
  static constexpr float kStart = 0.6f;  // colour kept when it starts
  static constexpr float kFade = 0.7f;   // colour kept per step

  eng::Ref<eng::Transform> GameCam;  // the scene camera, found at start
  eng::Vec3 scale;
  float alpha = 1;
  eng::Ref<eng::MeshFilter> mesh;
  std::vector<eng::Color> colors;
  int i = 0;

  void fixed_update() override;

 protected:
  void start() override;

 private:
  void FaceCamera();
  void Dim(float keep);
};
