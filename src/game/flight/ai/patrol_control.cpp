// State 2: fly the route at the waypoints' speeds, climbing or descending gently toward each,
// and circle the last one slowly to the right. A friendly aircraft hunts the first live enemy
// aircraft of a "destroy" objective. The player's aircraft flies this as its autopilot once
// the mission has ended.
#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/record/objective.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace pilot {

namespace {
constexpr int kDestroyObjective = 1;

// The first enemy of the running "destroy" objective that is an aircraft still flying.
eng::Transform* ObjectiveAircraft(const Airplane& plane) {
  const Objective* o = CurrentObjective(plane);
  if (!o || o->type != kDestroyObjective) return nullptr;
  for (const auto& e : o->enemy) {
    eng::GameObject* go = e.get();
    if (!go || !go->active_in_hierarchy()) continue;
    if (const Airplane* a = go->get_component<Airplane>(); a && !a->isDead) return &go->transform();
  }
  return nullptr;
}
}  // namespace

void PatrolControl(Airplane& plane, PlaneControl& out) {
  if (IsFriendly(plane)) {
    if (eng::Transform* prey = ObjectiveAircraft(plane)) {
      plane.enemy = prey;
      plane.ai_state = AiState::Chase;
      return;
    }
  }
  // Past the end of the route (a finished route handed over to patrol) the last point holds;
  // a point that has gone (a removed object) is passed over.
  int last = static_cast<int>(plane.waypoint.size()) - 1;
  int index = plane.wp_i < last ? plane.wp_i : last;
  eng::Transform* wp = RouteEntry(plane, index);
  while (!wp && index < last) {
    plane.wp_i = ++index;
    wp = RouteEntry(plane, index);
  }
  const eng::Transform& self = plane.transform();
  Vec3 P = self.position(), F = self.forward(), U = self.up();

  if (CarriesOrders(wp)) out.throttle += 0.001f * (wp->local_scale().z - plane.relativeSpeed.z);
  out.throttle = clamp(out.throttle, 0.5f, 1.0f);

  // Without a route the aircraft circles where it is, holding its height.
  Vec3 d = wp ? wp->position() - P : Vec3{};
  float g = clamp(0.005f * d.y, -0.25f, 0.25f);
  out.joystick.y = clamp(-0.5f * Vec3::dot(Vec3{F.x, g, F.z}, U), -0.15f, 0.15f);
  float distance = d.magnitude();
  if (!wp || (distance < 1000 && index == last)) {
    out.joystick.x = 0.01f;
  } else {
    Vec3 a = LeftOfPath(OwnVelocity(plane));
    out.joystick.x = clamp(-0.5f * Vec3::dot(a, d.normalized()), -0.25f, 0.25f);
  }

  UpdateLevelDot(plane);
  AvoidGround(plane, out);

  if (wp && distance < 100 && index < last) plane.wp_i = index + 1;
}

}  // namespace pilot
