#pragma once
// Trees: a group of flat tree pictures (its children) turned to face the flight camera, upright,
// once per fixed step, and on every frame while the camera is starting a new view (so a cut to
// another view never shows them edge-on for a frame).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"

class CameraControl;

class Trees : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Transform>> trees;  // the children, collected at start
  eng::Ref<CameraControl> GameCam;              // the flight camera, found at start
  int i = 0;
  eng::Quat toQ;

  // Turns every tree to face the camera (nothing without one).
  void FaceCamera();

  void fixed_update() override;
  void update() override;

 protected:
  void start() override;
};
