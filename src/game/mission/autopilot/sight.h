#pragma once
// What the mission pilot sees each step: its own aircraft's motion and limits, the other
// aircraft of the flight as contacts, the ground below and ahead, and the mission area. It only
// reads: nothing here writes to the aircraft or the scene (a physics query would bring the
// world's pending changes in early, so the ground ahead comes from the terrain's height field).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vec.h"

class Airplane;
namespace eng {
class Scene;
class Terrain;
}  // namespace eng

namespace autopilot {

// The pilot's own aircraft in this step.
struct Own {
  const Airplane* plane = nullptr;
  eng::Vec3 position, velocity, forward, up, right;
  eng::Vec3 angularVelocity;  // rad/s, world axes
  float speed = 0;     // along the nose, m/s
  float height = 0;    // clearance above the ground or sea below, m
  float levelDot = 0;  // sine of the nose-down angle
  float bank = 0;      // degrees, positive with the right wing low
  float health = 1;    // hit points left, 0..1
  bool onGround = false;
};
Own Look(const Airplane& plane);

// Speeds of an aircraft's flight model, from its aerodynamic figures.
struct Envelope {
  float controlSpeed = 60;  // m/s: full control authority from here on
  float liftSpeed = 100;    // m/s: full lift from here on
};
Envelope EnvelopeOf(const Airplane& plane);

// Another aircraft, as seen from the own one.
struct Contact {
  const Airplane* plane = nullptr;
  eng::Vec3 position, velocity, forward;
  eng::Vec3 offset;       // from the own aircraft to it
  float range = 0;
  float health = 1;       // hit points left, 0..1
  bool respawns = false;  // a boss fight's escort that comes back after it is shot down
  float gunnerReach = 0;  // metres: the reach of its manned gunner turrets (0: none)
  float gunnerFire = 0;   // hit points a second its gunners' rounds carry (all of them hitting)
};
Contact Sight(const Own& own, const Airplane& other);
// Whether an aircraft can still be fought: present, active, not destroyed, in the air.
bool Fightable(const Airplane* plane);

// Where the flight may go: the ground under a point (the terrain's height fields, the sea at
// 0) and the mission area, whose edge fails the flight.
class Surroundings {
 public:
  // Takes the scene's terrains and its "Bound" volume (none: no edge).
  void Survey(const eng::Scene& scene);
  // The highest ground at a point: the terrains' surface, never below the sea.
  float Elevation(float x, float z) const;
  bool hasArea() const { return hasArea_; }
  eng::Vec3 areaMin() const { return areaMin_; }
  eng::Vec3 areaMax() const { return areaMax_; }
  // How far a point lies inside the area's sides (negative outside); large without an area.
  float InsideBy(eng::Vec3 p) const;

 private:
  std::vector<eng::Ref<eng::Terrain>> terrains_;
  bool hasArea_ = false;
  eng::Vec3 areaMin_, areaMax_;
};

}  // namespace autopilot
