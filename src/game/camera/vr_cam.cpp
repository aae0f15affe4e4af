#include "game/camera/vr_cam.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"

void VRCam::awake() {
  eng::input().set_gyro_enabled(true);
  eng::input().set_gyro_update_interval(0.0133f);
}

void VRCam::update() {
  // The device's attitude is right-handed with z up; ours is left-handed with y up.
  eng::Quat q = eng::input().gyro_attitude();
  transform().set_local_rotation({q.x, q.z, q.y, -q.w});
}
