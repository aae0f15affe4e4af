#include "game/mission/autopilot/escort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "game/flight/airplane.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace autopilot {

namespace {
// The station off an escorted aircraft, in its own horizontal axes, and how far ahead of it the
// pilot steers (so that it flies along rather than at the station).
constexpr float kStationRight = 120;
constexpr float kStationBehind = 60;
constexpr float kStationAbove = 40;
constexpr float kStationLeadSeconds = 1.5f;
// The speed: the unit's, plus a little per metre the station lies ahead of us, limited.
constexpr float kCatchUpPerMetre = 0.05f;  // m/s
constexpr float kMaxCatchUp = 25;          // m/s
constexpr float kMaxDropBack = 15;         // m/s
constexpr float kKnotsPerMps = 1.94f;
// Circling a unit on the ground or at sea: this far out, this high above the ground.
constexpr float kOrbitRadius = 800;
constexpr float kOrbitHeight = 400;
constexpr float kOrbitLead = 0.5f;  // radians ahead round the circle
// The enemies that count while escorting: this near the unit, or this near us.
constexpr float kNearUnit = 4000;
constexpr float kNearUs = 1500;

Vec3 Flat(Vec3 v, Vec3 fallback) {
  v.y = 0;
  const float m = v.magnitude();
  return m > 1e-3f ? v * (1 / m) : fallback;
}

Vec3 VelocityOf(const eng::GameObject& go) {
  const eng::Rigidbody* rb = go.get_component<eng::Rigidbody>();
  return rb ? rb->velocity() : Vec3{};
}
}  // namespace

void FlyEscort(const Own& own, const eng::GameObject& unit, const Surroundings& around, Wish& wish) {
  const Vec3 at = unit.transform().position();
  const Vec3 velocity = VelocityOf(unit);
  if (unit.get_component<Airplane>()) {
    const Vec3 ahead = Flat(unit.transform().forward(), Vec3{0, 0, 1});
    const Vec3 right = Vec3::cross(Vec3::up(), ahead);
    const Vec3 station = at + right * kStationRight - ahead * kStationBehind + Vec3::up() * kStationAbove;
    SteerToward(own, wish, station + velocity * kStationLeadSeconds, 0.35f, 0.25f, 0.8f);
    const float toGo = Vec3::dot(station - own.position, ahead);
    const float speed = velocity.magnitude() + clamp(kCatchUpPerMetre * toGo, -kMaxDropBack, kMaxCatchUp);
    wish.throttle = clamp(0.5f + 0.03f * kKnotsPerMps * (speed - own.speed), 0.2f, 1.0f);
    return;
  }
  // Round and round above it, to the right, a little ahead on the circle.
  const Vec3 out = Flat(own.position - at, Vec3{1, 0, 0});
  const float angle = std::atan2(out.x, out.z) + kOrbitLead;
  Vec3 point = at + Vec3{std::sin(angle), 0, std::cos(angle)} * kOrbitRadius;
  point.y = around.Elevation(point.x, point.z) + kOrbitHeight;
  SteerToward(own, wish, point);
  wish.throttle = 0.7f;
}

std::vector<const Airplane*> ThreatsTo(const Own& own, const std::vector<const eng::GameObject*>& units,
                                       const std::vector<const Airplane*>& enemies) {
  std::vector<const Airplane*> near;
  for (const Airplane* e : enemies) {
    const Vec3 p = e->transform().position();
    bool counts = (p - own.position).magnitude() < kNearUs;
    for (const eng::GameObject* u : units) counts |= (p - u->transform().position()).magnitude() < kNearUnit;
    if (counts) near.push_back(e);
  }
  return near;
}

const eng::GameObject* MostThreatened(const std::vector<const eng::GameObject*>& units,
                                      const std::vector<const Airplane*>& enemies) {
  const eng::GameObject* best = units.empty() ? nullptr : units.front();
  float nearest = std::numeric_limits<float>::max();
  for (const eng::GameObject* u : units)
    for (const Airplane* e : enemies) {
      const float d = (e->transform().position() - u->transform().position()).magnitude();
      if (d < nearest) {
        nearest = d;
        best = u;
      }
    }
  return best;
}

}  // namespace autopilot
