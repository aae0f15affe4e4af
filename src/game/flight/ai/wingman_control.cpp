// State 1: keep station 50 m to the leader's left and 50 m behind it, aiming 100 m ahead of
// the station along the leader's heading; the throttle closes the gap along the own nose. Low
// down the aim is bent toward the sky. The wingman never touches its guns; when the leader is
// lost it patrols its own route.
#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace pilot {

void WingmanControl(Airplane& plane, PlaneControl& out) {
  eng::Transform* leader = plane.enemy.get();
  if (IsGone(leader)) {
    StartPatrol(plane, out);
    return;
  }
  const eng::Transform& self = plane.transform();
  const Vec3 W = Vec3::up();
  Vec3 Pe = leader->position(), Fe = leader->forward();
  Vec3 r = Vec3::cross(W, Fe).normalized();
  Vec3 station = Pe - r * 50.0f - Fe * 50.0f;
  Vec3 d = station - self.position();
  plane.mag = self.inverse_transform_direction(d).z;
  d += Fe * 100.0f;

  out.throttle = clamp(out.throttle + clamp(0.0005f * plane.mag, -0.02f, 0.02f), 0.4f, 1.0f);

  d = d.normalized();
  Vec3 a = LeftOfPath(OwnVelocity(plane));
  out.joystick.x = clamp(-3 * Vec3::dot(a, d), -plane.ai_strenthR, plane.ai_strenthR);
  Vec3 U = self.up();
  if (plane.height <= 400) {
    plane.pullup = Vec3::slerp(d, W, 0.8f * clamp((400 - plane.height) * 0.005f, 0.0f, 1.0f));
    out.joystick.y = -3 * Vec3::dot(U, plane.pullup);
  } else {
    out.joystick.y = clamp(-3 * Vec3::dot(U, d), -0.3f, 0.3f);
  }
}

}  // namespace pilot
