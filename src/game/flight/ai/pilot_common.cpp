/*
 * Lookups that tolerate a null transform or record, and the steering and state changes the pilot
 * routines build on them. UpdateLevelDot has to run before AvoidGround in a step, or the dive test
 * uses an old angle. AvoidGround overwrites throttle and pitch, so it belongs after AimBy.
 */
#include "game/flight/ai/pilot_common.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

using eng::Vec3;

namespace pilot {

Target* TargetOf(const eng::Transform* t) { return t ? t->game_object().get_component<Target>() : nullptr; }

Airplane* AircraftOf(const eng::Transform* t) { return t ? t->game_object().get_component<Airplane>() : nullptr; }

bool IsGone(const eng::Transform* t) {
  if (!t || !t->game_object().active_in_hierarchy()) return true;
  const Target* target = TargetOf(t);
  // An active object without a Target component is not gone.
  return target && target->isDead;
}

Vec3 VelocityOf(const eng::Transform* t) {
  const eng::Rigidbody* rb = t ? t->game_object().get_component<eng::Rigidbody>() : nullptr;
  return rb ? rb->velocity() : Vec3{};
}

Airplane* LivePlayer(const Airplane& plane) {
  FlightRecord* gc = plane.GCtrl.get();
  Airplane* player = gc ? gc->player.get() : nullptr;
  if (!player || player->isDead || !player->game_object().active_in_hierarchy()) return nullptr;
  return player;
}

Objective* CurrentObjective(const Airplane& plane) {
  FlightRecord* gc = plane.GCtrl.get();
  return gc ? gc->CurrentObjective() : nullptr;
}

bool IsHostile(const Airplane& plane) { return plane.game_object().compare_tag("AirR"); }
bool IsFriendly(const Airplane& plane) { return plane.game_object().compare_tag("AirG"); }

Vec3 OwnVelocity(const Airplane& plane) {
  const eng::Rigidbody* rb = plane.Body();
  return rb ? rb->velocity() : Vec3{};
}

// A velocity of (0, 0, 50) gives (-50, 0, 0), normalised to (-1, 0, 0), so speed drops out.
Vec3 LeftOfPath(Vec3 velocity) { return Vec3::cross(velocity, Vec3::up()).normalized(); }

float UpdateLevelDot(Airplane& plane) {
  plane.levelDot = -Vec3::dot(plane.transform().forward(), Vec3::up());
  return plane.levelDot;
}

eng::Transform* RouteEntry(const Airplane& plane, int index) {
  // The -1 that NextEntry returns for an exhausted route yields null here, which ends the ground
  // attack.
  if (index < 0 || static_cast<size_t>(index) >= plane.waypoint.size()) return nullptr;
  return plane.waypoint[static_cast<size_t>(index)].get();
}

bool CarriesOrders(const eng::Transform* entry) { return entry && !TargetOf(entry); }

void AimBy(Airplane& plane, PlaneControl& out, Vec3 d, float rollGain, float pitchGain) {
  Vec3 a = LeftOfPath(OwnVelocity(plane));
  // Nothing is clamped: with gain 10, a direction squarely to the left asks for -10, and
  // ChaseControl limits it afterwards.
  out.joystick.x = -rollGain * Vec3::dot(a, d);
  out.joystick.y = -pitchGain * Vec3::dot(plane.transform().up(), d);
}

bool AvoidGround(Airplane& plane, PlaneControl& out) {
  if (!(plane.height < 200 || (plane.height < 800 && plane.levelDot > 0.7f))) return false;
  out.throttle = 1;
  // Level flight gives -4 and a dive at `levelDot` 0.7 gives -11; in climbs steeper than -0.4 the
  // sign flips and lowers the nose. Roll stays as commanded.
  out.joystick.y = -10 * (plane.levelDot + 0.4f);
  return true;
}

void StartPatrol(Airplane& plane, PlaneControl& out) {
  plane.ai_state = AiState::Patrol;
  out.gunOn = false;
}

bool ChasePlayerOrPatrol(Airplane& plane, PlaneControl& out) {
  Airplane* player = IsHostile(plane) ? LivePlayer(plane) : nullptr;
  if (!player) {
    // `enemy` keeps its old value on this path.
    StartPatrol(plane, out);
    return false;
  }
  plane.ai_state = AiState::Chase;
  plane.enemy = &player->transform();
  return true;
}

}  // namespace pilot
