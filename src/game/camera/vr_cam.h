#pragma once
// VRCam: a view that follows the device's gyroscope (enabled when it is created).
#include "engine/core/behaviour.h"

class VRCam : public eng::Behaviour {
 public:
  void update() override;

 protected:
  void awake() override;
};
