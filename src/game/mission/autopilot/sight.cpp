/*
 * Turns the live scene into plain values for the pilot's decisions. Look and Sight copy one
 * aircraft's state as it is at the call, so their results age and have to be taken afresh. Sight
 * measures its offset and range from the position Look stored. Surroundings works the other way:
 * Survey gathers the terrains and area once, and the later queries read what it kept.
 */
#include "game/mission/autopilot/sight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/physics/colliders.h"
#include "game/combat/weapons/anti_air.h"
#include "game/flight/airplane.h"

using eng::Vec3;

namespace autopilot {

namespace {
constexpr float kSeaLevel = 0;
constexpr float kNoEdge = 1e9f;
constexpr float kStepsPerSecond = 50;
}  // namespace

Own Look(const Airplane& plane) {
  Own o;
  o.plane = &plane;
  const eng::Transform& t = plane.transform();
  o.position = t.position();
  o.forward = t.forward();
  o.up = t.up();
  o.right = t.right();
  if (const eng::Rigidbody* rb = plane.Body()) {
    o.velocity = rb->velocity();
    o.angularVelocity = rb->angular_velocity();
  }
  // Only the part of the velocity along the nose counts, so sideslip and sink add nothing; without
  // a rigidbody it stays zero.
  o.speed = Vec3::dot(o.velocity, o.forward);
  o.height = plane.height;
  o.levelDot = -o.forward.y;
  // Using both axes keeps the angle right past 90 degrees. With the right wing 30 degrees low,
  // right.y is -0.5 and up.y about 0.87, giving +30; inverted flight reads near 180.
  o.bank = std::atan2(-o.right.y, o.up.y) * eng::kRad2Deg;
  // An aircraft with no full hit points set counts as unhurt, which also avoids a division by
  // zero.
  o.health = plane.fullblood > 0 ? static_cast<float>(plane.blood) / static_cast<float>(plane.fullblood) : 1.0f;
  o.onGround = plane.touchDown > 0 || plane.grounded;
  return o;
}

Envelope EnvelopeOf(const Airplane& plane) {
  Envelope e;
  // aeroFactor = aeroF_1 (speed - aeroF_2): the controls bite fully at 0.5, the lift at 1.
  if (plane.aeroF_1 > 0) {
    // Solves the formula above for the speed: with aeroF_1 = 0.01 and aeroF_2 = 10, control comes
    // at 60 and lift at 110. A slope of zero or less keeps the struct's defaults.
    e.controlSpeed = plane.aeroF_2 + 0.5f / plane.aeroF_1;
    e.liftSpeed = plane.aeroF_2 + 1.0f / plane.aeroF_1;
  }
  return e;
}

Contact Sight(const Own& own, const Airplane& other) {
  Contact c;
  c.plane = &other;
  const eng::Transform& t = other.transform();
  c.position = t.position();
  c.forward = t.forward();
  if (const eng::Rigidbody* rb = other.Body()) c.velocity = rb->velocity();
  c.offset = c.position - own.position;
  c.range = c.offset.magnitude();
  c.health = other.fullblood > 0 ? static_cast<float>(other.blood) / static_cast<float>(other.fullblood) : 1.0f;
  c.respawns = other.type == TargetType::RespawningAircraft;
  if (other.isTurret)
    for (const auto& ref : other.antiAir)
      if (const AntiAir* gun = ref.get(); gun && gun->enabled() && gun->game_object().active_in_hierarchy()) {
        // The reach is that of the longest-ranged gun while the fire adds up over the guns.
        // Strength 10, an interval of 25 steps and accuracy 0.5 give 10 * 50 / 25 * 0.5 = 10 hit
        // points a second.
        c.gunnerReach = std::max(c.gunnerReach, gun->range);
        // A poor lead (accuracy under 1) lands a like share of the rounds.
        c.gunnerFire += static_cast<float>(gun->strength) * kStepsPerSecond / static_cast<float>(std::max(gun->interval, 1)) *
                        eng::mathf::clamp(gun->accuracy, 0.0f, 1.0f);
      }
  return c;
}

bool Fightable(const Airplane* plane) {
  return plane && !plane->isDead && plane->game_object().active_in_hierarchy() && !plane->grounded;
}

void Surroundings::Survey(const eng::Scene& scene) {
  terrains_.clear();
  for (eng::Terrain* t : scene.find_objects_of_type<eng::Terrain>()) terrains_.emplace_back(t);
  hasArea_ = false;
  for (eng::BoxCollider* box : scene.find_objects_of_type<eng::BoxCollider>()) {
    if (!box->is_trigger() || !box->game_object().compare_tag("Bound")) continue;
    // Content places the area as an upright box; its corners are taken as they stand.
    const eng::Transform& t = box->transform();
    const Vec3 half = box->size() * 0.5f;
    Vec3 lo{kNoEdge, kNoEdge, kNoEdge}, hi{-kNoEdge, -kNoEdge, -kNoEdge};
    // The three low bits of k pick the side on x, y and z: k = 5 takes +x, -y, +z.
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner = box->center() + Vec3{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z};
      const Vec3 w = t.transform_point(corner);
      lo = Vec3::min(lo, w);
      hi = Vec3::max(hi, w);
    }
    if (!hasArea_) {
      areaMin_ = lo;
      areaMax_ = hi;
      hasArea_ = true;
    } else {  // several volumes: the pilot keeps to where they overlap
      // Spans of 0 to 1000 and 600 to 2000 on one axis leave 600 to 1000.
      areaMin_ = Vec3::max(areaMin_, lo);
      areaMax_ = Vec3::min(areaMax_, hi);
    }
  }
}

float Surroundings::Elevation(float x, float z) const {
  // Starting at sea level keeps seabed below zero from counting, and gives 0 where there is no
  // terrain.
  float h = kSeaLevel;
  for (const auto& ref : terrains_)
    if (const eng::Terrain* t = ref.get(); t && t->game_object().active_in_hierarchy())
      h = std::max(h, t->world_height_at(x, z));
  return h;
}

float Surroundings::InsideBy(Vec3 p) const {
  if (!hasArea_) return kNoEdge;
  // The nearest limit decides: 300 m from a side but 200 m under the top gives 200. The area's
  // bottom is left out, so low flight alone does not count as nearing the edge.
  return std::min({p.x - areaMin_.x, areaMax_.x - p.x, p.z - areaMin_.z, areaMax_.z - p.z, areaMax_.y - p.y});
}

}  // namespace autopilot
