// The player's views: chase, cockpit, the action view with its fly-by, and the replay orbit.
#include <algorithm>

#include "engine/core/scene.h"
#include "game/camera/camera_control.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "game/flight/airplane.h"

using eng::Vec3;

namespace {
// The framed chase: this much higher and further back than the chase offset, looking at the
// point this far ahead along the flight path. With the usual offsets the aircraft's middle is
// about 14 degrees under the picture's centre and its fin clear of the gun cross.
constexpr float kFramedChaseHeight = 1.5f;
constexpr float kFramedChaseDistance = 1.25f;
constexpr float kFramedChaseLookAhead = 200;  // metres: where the gun cross is put
constexpr float kFramedChaseFov = 55;
}  // namespace

void CameraControl::ChaseView(bool init) {
  if (init) SetFieldOfView(55);
  eng::Transform& me = transform();
  Vec3 p = target->position();
  Vec3 raised = p + 0.8f * ThirdCam.y * upV;
  me.set_position(raised - ThirdCam.z * toV);
  GroundClearance();
  // The look point leads the aircraft's sideslip and climb a little, so it drifts on screen
  // the way it moves through the air.
  newTargetPosition = raised - 0.1f * (relativeX * me.right() + relativeY * me.up());
  me.look_at(newTargetPosition, upV);
}

void CameraControl::FramedChaseView(bool init) {
  if (init) SetFieldOfView(kFramedChaseFov);
  eng::Transform& me = transform();
  const Vec3 p = target->position();
  // toV points from the aircraft back to the chase position, smoothed: -toV is where it goes.
  me.set_position(p + kFramedChaseHeight * ThirdCam.y * upV - kFramedChaseDistance * ThirdCam.z * toV);
  newTargetPosition = p - kFramedChaseLookAhead * toV;
  me.look_at(newTargetPosition, upV);
}

void CameraControl::CockpitView(bool init) {
  if (init) SetFieldOfView(25);
  const eng::Transform& t = *target;
  Vec3 eye = t.position() + FPCam.x * t.right() + FPCam.y * t.up() + FPCam.z * t.forward();
  transform().set_position_and_rotation(eye, t.rotation());
}

void CameraControl::ActionView(bool init) {
  const eng::Transform* focus = bomb.get();
  if (!focus) return;
  eng::Transform& me = transform();
  const eng::Transform& t = *target;
  Vec3 tp = t.position();
  float dt = scene().time().frame_delta;
  // A released bomb or torpedo starts the view from behind, above and to the right of the
  // aircraft's drop and then follows the weapon down more slowly than a target is followed.
  bool dropped = focus->get_component<Bomb>() || focus->get_component<Torpedo>();
  if (init) {
    Vec3 d = dropped ? (0.3f * t.right() - 0.7f * t.forward() - 0.7f * Vec3::up()).normalized()
                     : (focus->position() - tp).normalized();
    cross_ur = d;
    cross_fu = Vec3::cross(d, Vec3::up()).normalized();
    initRight = cross_fu;
  } else {
    Vec3 d = (focus->position() - tp).normalized();
    cross_ur = Vec3::slerp(cross_ur, d, (dropped ? 0.7f : 1.0f) * dt);
    cross_fu = Vec3::cross(cross_ur, Vec3::up()).normalized();
    initRight = Vec3::lerp(initRight, cross_fu, dt);
  }
  SetFieldOfView(40);
  lookat = tp - ThirdCam.z * cross_ur;
  me.set_position(tp + 1.2f * ThirdCam.z * (cross_ur + 0.5f * initRight));
  GroundClearance();
  if (init) me.look_at(lookat, Vec3::up());
  else LookEasingUp(lookat, 0.5f);
  Tilt(1.5f * Wave(3.1), 1.5f * Wave(3.7));
}

void CameraControl::FlyBy(bool init) {
  eng::Transform& me = transform();
  const eng::Transform& t = *target;
  Vec3 tp = t.position();
  Airplane* pl = Player();
  flyMax = std::clamp(static_cast<float>(pl ? pl->knots : 0) * 3, 100.0f, 400.0f);
  const eng::Transform* home = homeCam.get();
  if (!home) isHome = false;
  bool fresh = init || reset;
  if (fresh) {
    SetFieldOfView(20);
    if (isHome) {
      pivot = home->position();
    } else if (home && Vec3::distance(home->position(), tp) < flyMax - 10) {
      pivot = home->position();
      isHome = true;
    } else {
      // Ahead of the aircraft and to its left: it flies past the camera.
      pivot = tp - flyMax * toV - 30 * t.right();
    }
    randXY = NewRandXY();
  }
  me.set_position(0.2f * tp + 0.8f * pivot);
  GroundClearance();
  if (fresh) {
    me.look_at(tp, Vec3::up());
    reset = false;
  } else {
    LookEasingUp(tp, 1.5f);
  }
  if (Vec3::distance(me.position(), tp) > flyMax + 10) {
    reset = true;
    isHome = false;
  } else if (home && !isHome && Vec3::distance(home->position(), tp) < flyMax - 10) {
    reset = true;
    isHome = true;
  }
  Tilt(2 * Wave(0.31, randXY.x), 2 * Wave(0.37, randXY.y));
}

void CameraControl::OrbitView(bool init) {
  if (init) SetFieldOfView(30);
  TurnPivot();
  newTargetPosition = target->position();
  transform().set_position(newTargetPosition + 1.5f * (ThirdCam.y * Vec3::up() - ThirdCam.z * PivotForward()));
  GroundClearance();
  transform().look_at(newTargetPosition, Vec3::up());
}
