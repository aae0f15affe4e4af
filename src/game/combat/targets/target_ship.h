#pragma once
// TargetShip: the ship of the missions (escorts, convoys, hunted ships, carriers). A Target
// whose body floats at the sea's surface (y = 0) and sails a closed route under its own thrust:
// each fixed step its sideways drift is taken away, a spring along its up axis holds it at the
// surface, a righting torque keeps it upright, `addForce.z` drives it forward and a steering
// torque turns it toward the next route point, which it passes within 50 m. It fires decorative
// broadsides: a muzzle flash from each of `canons` in turn, 20 to 145 steps apart. Destroyed, it
// sinks with a tilt (`deadTorq`) while its wake fades (`alpha`), and is removed 40 s later.
//
// A ship may be held still instead (`isKinematic`: moored, or a carrier for landings): its body
// is kinematic, so neither hits nor collisions move it, until it is destroyed and sinks like any
// other. Its anti-aircraft guns are AntiAir components on direct children: they fire while its
// `isTurret` is set and fall silent when it dies. What it looks and sounds like (the wake's
// scrolling and fading, the wake marker on the surface, the gun and destruction sounds) is its
// ShipView's (scenery/).
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target.h"

class TargetShip : public Target {
 public:
  static constexpr float kSwitchDistance = 50;  // m: the next route point is taken this close
  static constexpr float kRemoveSeconds = 40;   // a destroyed ship goes this long after

  bool isKinematic = false;  // held still until destroyed
  // With exactly three: [0] a detailed collider used only while held still, [1] and [2] the hulls,
  // made convex while the ship floats.
  std::vector<eng::Ref<eng::Collider>> collisions;
  eng::Vec3 relativeSpeed;   // velocity in its own axes
  eng::Vec3 addForce;        // z: thrust, m/s per step (content); x and y worked out each step
  eng::Vec3 addTorq;         // steering toward the route
  eng::Vec3 deadTorq{-10, 0, 0.3f};  // sinking torque: x about its right axis, z about its forward axis
  std::vector<eng::Ref<eng::Transform>> canons;  // muzzles of its (decorative) guns
  eng::Ref<eng::GameObject> canonExp;            // muzzle flash effect
  eng::Vec3 levelTorq;       // righting torque
  int canonI = 0;            // next muzzle
  int randCount = 0;         // steps to the next muzzle flash
  float alpha = 1;           // opacity of the wake, fading once destroyed
  int AI_count = 0;          // route points
  eng::Vec3 wpv;             // direction to the route point it heads for
  eng::Ref<RouteMesh> AI_mesh;
  int AI_index = 0;          // route point it heads for (content may set the first)
  int broadsides = 0;        // muzzle flashes so far, for its sound

  int CircleIndex(int index, int count) const { return ::CircleIndex(index, count); }
  // The world point of route vertex `index` (the ship's own position without a route).
  eng::Vec3 AICenter(int index) const;

  void Explode() override;
  void fixed_update() override;
  eng::Rigidbody* Body() const { return body_.get(); }

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    Target::declare_fields(f);
    f.add("isKinematic", &TargetShip::isKinematic).doc("held still (moored, a carrier) until destroyed");
    f.add("collisions", &TargetShip::collisions);
    f.add("addForce", &TargetShip::addForce).units("m/s per step").doc("z: thrust");
    f.add("deadTorq", &TargetShip::deadTorq).doc("sinking torque: x about the right axis, z about the forward axis");
    f.add("canons", &TargetShip::canons).doc("muzzles of the decorative guns");
    f.add("canonExp", &TargetShip::canonExp);
    f.add("AI_mesh", &TargetShip::AI_mesh).doc("the route");
    f.add("AI_index", &TargetShip::AI_index).range(0, 1e6).doc("the route point it heads for first");
  }

 protected:
  void start() override;
  // Steps from the start to the first muzzle flash, and between flashes.
  virtual int FirstGunDelay() const;
  virtual int NextGunDelay() const;

 private:
  void StepGuns();
  void StepSinking();
  void StepFloating();
  // The colliders and the body for being held still (true) or floating.
  void HoldStill(bool held);

  eng::Ref<eng::Rigidbody> body_;
};

// WaveShip: a ship of the survival waves. A whole wave of them appears in one step, so instead of
// the clock's noise, which would fire every ship of the wave in the same step, each draws the
// gaps between its broadsides from the flight's seeded generator.
class WaveShip : public TargetShip {
 public:
  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    TargetShip::declare_fields(f);
  }

 protected:
  int FirstGunDelay() const override;
  int NextGunDelay() const override;
};
