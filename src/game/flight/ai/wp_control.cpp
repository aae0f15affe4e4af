// State 0: follow the route. Each waypoint's local scale carries orders: z the wanted speed in
// m/s, y = 2 gear down and y = 1 gear up, given as the aircraft sets off toward that waypoint
// (so the gear is out by the time it gets there). A route may end at the player's aircraft,
// which gives no orders.
#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace pilot {

void WPControl(Airplane& plane, PlaneControl& out) {
  eng::Transform* wp = RouteEntry(plane, plane.wp_i);
  // Caught by a wire or out of route: hands off, the aircraft glides (or rolls) to a stop.
  if (plane.isHooked || !wp) {
    out.throttle = 0;
    out.joystick.x = out.joystick.y = 0;
    return;
  }
  if (CarriesOrders(wp)) out.throttle += 0.001f * (wp->local_scale().z - plane.relativeSpeed.z);
  out.throttle = clamp(out.throttle, 0.2f, 1.0f);

  plane.wpv = wp->position() - plane.transform().position();
  if (plane.wpv.magnitude() >= 50) {
    plane.wpv = plane.wpv.normalized();
    Vec3 v = OwnVelocity(plane);
    Vec3 a = LeftOfPath(v);
    Vec3 b = Vec3::cross(a, v).normalized();  // up, square to the flight path
    out.joystick.x = clamp(-0.5f * Vec3::dot(a, plane.wpv), -0.3f, 0.3f);
    out.joystick.y = clamp(-0.5f * Vec3::dot(b, plane.wpv), -0.2f, 0.2f);
    return;
  }

  plane.wp_i += 1;
  eng::Transform* next = RouteEntry(plane, plane.wp_i);
  if (!next) return;
  out.gearMove = false;
  if (!CarriesOrders(next)) return;
  float order = next->local_scale().y;
  if ((order == 2 && plane.gearState == 1) || (order == 1 && plane.gearState == 2)) out.gearMove = true;
}

}  // namespace pilot
