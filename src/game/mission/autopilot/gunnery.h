#pragma once
// Putting the guns on an aircraft. The rounds leave each muzzle along the nose at Bullet::kSpeed
// whatever the shooter's motion, and they hit only what their line passes through: an
// aircraft's hull is a fuselage about a metre across, while most guns sit a couple of metres
// out on the wings. So the pilot aims the line of a gun (or of a group of guns close together),
// not the nose, at the lead indicator's aim point: the target's position plus its velocity
// times the rounds' flight time (and its turn carried on over that time).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "game/mission/autopilot/sight.h"

namespace autopilot {

// Where an aircraft's guns sit across its nose: each muzzle's offset to the right (x) and up
// (y) in the aircraft's own axes, and the offset the pilot aims with (the one most guns lie
// close to, the nearest the centre among equals).
class GunLayout {
 public:
  // Reads the muzzles of `plane` the first time, or when another aircraft is flown.
  void Of(const Airplane& plane);
  const std::vector<eng::Vec2>& muzzles() const { return muzzles_; }
  eng::Vec2 aimOffset() const { return aimOffset_; }

 private:
  eng::Ref<const Airplane> plane_;
  std::vector<eng::Vec2> muzzles_;
  eng::Vec2 aimOffset_;
};

// The lead indicator's aim point for a target at `position` with `velocity` and `acceleration`.
eng::Vec3 LeadPoint(eng::Vec3 shooter, eng::Vec3 position, eng::Vec3 velocity, eng::Vec3 acceleration);

// The direction to point the nose so that the aim offset's line runs through `point`.
eng::Vec3 GunLineAim(const Own& own, const GunLayout& guns, eng::Vec3 point);

// How far `point` lies from the nearest gun's line of fire (metres), or a large number when it
// lies behind the guns.
float NearestMiss(const Own& own, const GunLayout& guns, eng::Vec3 point);

}  // namespace autopilot
