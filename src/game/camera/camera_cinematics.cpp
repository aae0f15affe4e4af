// The cinematic views: a cut-scene's drift shot, the end-of-flight shots, the death view and the
// orbit around a bombing run.
#include <algorithm>

#include "engine/core/scene.h"
#include "game/camera/camera_control.h"

using eng::Vec3;

namespace {
constexpr float kShotSeconds = 8;  // each end-of-flight shot, on the fixed-step clock
}

// On init the shot starts at newTargetPosition, so that must be set before the view begins; other
// views overwrite the field. FlyVel is used unscaled here, unlike in EndShots.
void CameraControl::DriftShot(bool init) {
  eng::Transform& me = transform();
  float dt = scene().time().frame_delta;
  if (init) me.set_position(newTargetPosition);
  me.set_position(me.position() + FlyVel * dt);
  GroundClearance();
  if (init) me.look_at(target->position(), Vec3::up());
  else LookEasingUp(target->position(), 1.5f);
}

void CameraControl::EndShots(bool init) {
  eng::Transform& me = transform();
  float dt = scene().time().frame_delta;
  auto clock = static_cast<float>(scene().time().fixed_time());
  // The range test also keeps comp_i valid as an index into compRot below.
  if (init || comp_i < 0 || comp_i > 2) {
    camStartTime = clock;
    comp_i = 0;
    SetUpShot(0);
  }
  me.set_position(me.position() - ThirdCam.z * dt * FlyVel);
  me.rotate(compRot[static_cast<size_t>(comp_i)] * dt, eng::Space::Self);
  // Shots cycle 0, 1, 2, 0. SetUpShot replaces the pose just moved and spun above, so a new shot
  // starts exactly on its own framing.
  if (clock - camStartTime > kShotSeconds) {
    camStartTime = clock;
    comp_i = comp_i >= 2 ? 0 : comp_i + 1;
    SetUpShot(comp_i);
  }
  GroundClearance();
}

void CameraControl::SetUpShot(int index) {
  auto k = static_cast<size_t>(std::clamp(index, 0, 2));
  eng::Transform& me = transform();
  // late_update updates this flag before it dispatches the view, so setting it here lasts until
  // the next late_update clears it.
  CamChange = true;
  SetFieldOfView(compFOV[k]);
  FlyVel = InPlayerFrame(compVel[k]);
  Vec3 p = PlayerPosition();
  // With ThirdCam.z at -10, shot 0's (-0.2, 0, 1) puts the camera 10 ahead along the heading and 2
  // toward negative side.
  me.set_position(p - ThirdCam.z * InPlayerFrame(compPos[k]));
  me.look_at(p - ThirdCam.z * InPlayerFrame(compLookat[k]), Vec3::up());
}

void CameraControl::DeathView(bool init) {
  if (init) SetFieldOfView(40);
  TurnPivot();
  // A wreck in the sea is looked at from above the waves.
  newTargetPosition = target->position();
  newTargetPosition.y = std::max(newTargetPosition.y, 2.0f);
  eng::Transform& me = transform();
  me.set_position(newTargetPosition - 1.5f * ThirdCam.z * (0.4f * Vec3::up() + PivotForward()));
  GroundClearance();
  me.look_at(newTargetPosition, Vec3::up());
  // Comes last because look_at would overwrite the tilt.
  Tilt(-3, 0);
}

void CameraControl::BombingOrbit(bool init) {
  if (init) SetFieldOfView(30);
  // At 10 degrees per second a full orbit takes 36 seconds.
  TurnPivot();
  eng::Transform& me = transform();
  Vec3 tp = target->position();
  me.set_position(tp - 0.2f * ThirdCam.y * Vec3::up() - 1.5f * ThirdCam.z * PivotForward());
  GroundClearance();
  me.look_at(tp, Vec3::up());
}
