#pragma once
// Bullet's dynamics world with continuous motion for compound bodies. Internal to the physics
// module.
//
// Bullet clamps the motion of fast bodies (its CCD) only when their root shape is convex; every
// body of ours is a compound, so Bullet sweeps none of them. Here, after the solve, each solid
// child that would move more than a quarter of its own thickness in the step is swept as itself
// against static and kinematic objects, and the body stops where the first child would touch
// (its velocity is kept: the next step's contacts take it). This is what keeps a thin part from
// passing through a flat deck whose bounds Bullet only tests once the part has reached it.
// Everything runs in the order the bodies were added, so the result repeats exactly.
#include "internal/bullet_math.h"

namespace eng::detail {

class SweptWorld : public btDiscreteDynamicsWorld {
 public:
  SweptWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
             btCollisionConfiguration* config);

 protected:
  void integrateTransforms(btScalar h) override;
};

}  // namespace eng::detail
