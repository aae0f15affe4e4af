#pragma once
// The turn shared by the camera-facing scenery (clouds, trees, glows): look along the reverse of
// the camera's forward axis with world up, so a sprite faces the camera and stays upright.
#include "engine/core/transform.h"

inline eng::Quat FacingCamera(const eng::Transform& camera) {
  return eng::Quat::look_rotation(-camera.forward(), eng::Vec3::up());
}
