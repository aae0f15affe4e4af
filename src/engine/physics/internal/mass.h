#pragma once
// A body's centre of mass and inertia from its solid colliders (see rigidbody.h for the rule).
#include <vector>

#include "internal/bullet_math.h"

namespace eng::detail {

struct MassPart {
  Pose frame;         // the shape's frame in the body object's frame
  Vec3 center;        // mass centre in the shape's frame
  float volume = 0.0f;
  Vec3 unit_inertia;  // diagonal per kg about `center`, shape axes
};

struct MassProperties {
  Pose frame;    // centre of mass and principal axes in the object's frame
  Vec3 inertia;  // principal moments, kg m^2
};

struct MassOverrides {
  bool automatic_center = true;
  Vec3 center;
  bool automatic_inertia = true;
  Vec3 inertia;
};

MassProperties compute_mass_properties(const std::vector<MassPart>& parts, float mass, const MassOverrides& o);

}  // namespace eng::detail
