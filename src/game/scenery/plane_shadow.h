#pragma once
// PlaneShadow: an aircraft's shadow on whatever lies straight below it, ground or sea, placed
// every frame. It keeps its offset from the aircraft (in the aircraft's axes, set in content as
// its local position), lies at the surface's height, faces along the surface's normal with its
// up axis along the aircraft's heading. With nothing below (the ray finds no surface within
// 5 km) it stays where it was. Showing and hiding it is the aircraft's view's business.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

class PlaneShadow : public eng::Behaviour {
 public:
  static constexpr float kRayLift = 10;       // the ray starts this far above the aircraft
  static constexpr float kRayLength = 5000;

  eng::Vec3 org_pos;   // the offset from the aircraft, taken at start
  eng::Quat to;        // the last placement's rotation
  eng::RaycastHit hit;
  float height = 0;    // the aircraft's height above the surface at the last placement

  // Places the shadow below its parent; false (and nothing moved) without a surface below.
  bool Place();

  void update() override;

 protected:
  void start() override;
};
