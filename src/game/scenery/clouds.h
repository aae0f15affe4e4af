#pragma once
// Clouds in the sky. Cloud turns every child of its object (the puffs of a cloud) to face the
// scene camera each frame, upright. CloudPlane fades a cloud layer in with the camera's height
// above or below it: seen edge-on from its own height a flat layer would show as a hard line,
// so it is invisible there and reaches full strength 584 m above or below.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

class Cloud : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> cloud;    // the puffs' parent (this object unless set)
  eng::Ref<eng::Transform> GameCam;  // the scene camera, found at start
  int i = 0;
  eng::Quat toQ;                     // this frame's turn of every puff

  void update() override;
  static void declare_fields(eng::Fields<Cloud>& f);

 protected:
  void start() override;
};

class CloudPlane : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;          // the scene camera, found at start
  std::shared_ptr<eng::Material> cloudMat;  // the layer's material (its own copy is made at start)
  eng::Color cloudColor = eng::Color::white();
  float cloudStrenth = 0;

  // The layer's strength 0..0.25 for a camera this many metres above or below it.
  static float Strength(float heightDifference);

  void update() override;
  static void declare_fields(eng::Fields<CloudPlane>& f);

 protected:
  void start() override;
};
