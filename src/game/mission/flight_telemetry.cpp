/*
 * Builds one text line about the player's flight by appending key=value pieces to a string.
 * Without an aircraft the line stops after the objective index with plane=none. Otherwise the
 * autopilot's own readers supply the task and the aircraft's attitude, and the bearing and landing
 * axis follow only when there is a point or a marker to measure them from. Nothing is kept between
 * calls.
 */
#include "game/mission/flight_telemetry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/math/mathf.h"
#include "game/flight/airplane.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/task.h"
#include "game/record/flight_record.h"

namespace {

using eng::Vec3;
constexpr float kFeetPerMetre = 3.28f;

const char* StateName(int state) {
  switch (state) {
    case GameState::SettingUp: return "setting-up";
    case GameState::Flying: return "flying";
    case GameState::Accomplished: return "accomplished";
    case GameState::Over: return "over";
    case GameState::Paused: return "paused";
    default: return "other";
  }
}

const char* TaskName(autopilot::TaskKind kind) {
  switch (kind) {
    case autopilot::TaskKind::HandsOff: return "hands-off";
    case autopilot::TaskKind::Wait: return "wait";
    case autopilot::TaskKind::Waypoint: return "waypoint";
    case autopilot::TaskKind::Escort: return "escort";
    case autopilot::TaskKind::Land: return "land";
    case autopilot::TaskKind::Fight: return "fight";
  }
  // Reached only by a value outside the named kinds. The switch has no default case, so a compiler
  // that checks enum switches can point out a kind added without a name.
  return "other";
}

// The point the objective flies to: its marker, else its nearest enemy.
bool ObjectivePoint(const autopilot::Task& task, Vec3 from, Vec3& point) {
  if (task.marker) {
    point = task.marker->position();
    return true;
  }
  // The largest float doubles as the mark for "nothing found", which the return statement tests.
  float best = std::numeric_limits<float>::max();
  auto consider = [&](Vec3 p) {
    const float d = (p - from).magnitude();
    // The comma puts both assignments under the if. On equal distances the earlier candidate
    // stays, so an air enemy wins over a ground target.
    if (d < best) best = d, point = p;
  };
  for (const Airplane* a : task.airEnemies)
    if (a) consider(a->transform().position());
  for (const eng::GameObject* g : task.groundTargets)
    if (autopilot::Alive(g)) consider(g->transform().position());
  return best < std::numeric_limits<float>::max();
}

}  // namespace

std::string FlightTelemetryLine(const FlightRecord& record, double seconds) {
  std::string line = fmt::format("t={:.1f} state={} obj={}", seconds, StateName(record.gameState), record.obj_index);
  const Airplane* plane = record.player.get();
  if (!plane) return line + " plane=none";
  const autopilot::Task task = autopilot::ReadTask(record, record.CurrentObjective());
  const autopilot::Own own = autopilot::Look(*plane);
  // atan2(x, z) is 0 along +z and 90 along +x. Its range is -180 to 180, so adding 360 before the
  // fmod turns -90 into 270 and leaves 90 as it was.
  const float heading = std::fmod(std::atan2(own.forward.x, own.forward.z) * eng::kRad2Deg + 360.0f, 360.0f);
  // Rounding can push the component of a unit vector just past 1, where asin would give NaN.
  const float pitch = std::asin(std::clamp(own.forward.y, -1.0f, 1.0f)) * eng::kRad2Deg;
  line += fmt::format(" task={} ft={} agl_ft={:.0f} kt={} hdg={:.0f} pitch={:.0f} bank={:.0f} thr={:.2f} gear={}",
                      TaskName(task.kind), plane->feet, own.height * kFeetPerMetre, plane->knots, heading, pitch,
                      own.bank, plane->control.throttle, plane->gearState == 1 ? "up" : "down");
  Vec3 point;
  if (ObjectivePoint(task, own.position, point)) {
    const Vec3 to = point - own.position;
    // Height is dropped so that pitch does not skew the bearing. With the nose along +z, side is
    // +x, and a point 100 m ahead and 100 m to the right gives atan2(100, 100), or 45 degrees.
    const Vec3 ahead = Vec3(own.forward.x, 0, own.forward.z).normalized();
    const Vec3 side = Vec3(ahead.z, 0, -ahead.x);  // the flat right of the nose
    const float bearing = std::atan2(Vec3::dot(to, side), Vec3::dot(to, ahead)) * eng::kRad2Deg;
    line += fmt::format(" brg={:.0f} dist_m={:.0f} dy_ft={:.0f}", bearing, to.magnitude(), to.y * kFeetPerMetre);
  }
  if (task.kind == autopilot::TaskKind::Land && task.marker) {
    const Vec3 axis = task.marker->forward();
    line += fmt::format(" axis={:.0f}", std::fmod(std::atan2(axis.x, axis.z) * eng::kRad2Deg + 360.0f, 360.0f));
  }
  return line;
}
