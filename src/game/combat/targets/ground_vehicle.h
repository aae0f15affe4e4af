#pragma once
// Trains and cars: Targets that drive on land along a closed route (RouteMesh, the same as a
// ship's), toward an object, or, for a car, in a circle. Each fixed step while alive the
// vehicle's sideways drift is taken away and `speed` is added along its nose (its height is
// left to gravity and the ground), and a steering torque turns it: toward `target` when set,
// else toward the next route point, which it passes within 20 m. Destroyed, it is a loose body
// with the base destruction (a hop, removal 20 s later). Its shadow on the ground below is its
// VehicleView's (scenery/).
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target.h"

class GroundVehicle : public Target {
 public:
  static constexpr float kSwitchDistance = 20;  // m: the next route point is taken this close

  eng::Vec3 relativeSpeed;  // the step's correction in its own axes: x its sideways speed, z minus `speed`
  float speed = 0;          // m/s added along the nose each fixed step
  float steer = 1;          // steering gain on the route (and, for a car, its circling rate)
  float sine = 0;           // a car's weave: the amplitude of the swing in its circling
  eng::Ref<eng::Transform> target;  // steers at this instead of following the route
  eng::Vec3 levelTorq;      // unused by trains and cars; kept with the ship's fields
  eng::Vec3 wpv;            // direction to the route point or the target
  int AI_count = 0;
  eng::Ref<RouteMesh> AI_mesh;
  int AI_index = 0;

  int CircleIndex(int index, int count) const { return ::CircleIndex(index, count); }
  // The world point of route vertex `index` (its own position without a route).
  eng::Vec3 AICenter(int index) const;
  // The unit direction toward route point `index` (zero for a zero-length one). Nothing steers
  // by it; it is kept for tools and tests.
  virtual eng::Vec3 AIDirection(int index) const = 0;

  void fixed_update() override;
  eng::Rigidbody* Body() const { return body_.get(); }

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    Target::declare_fields(f);
    f.add("speed", &GroundVehicle::speed).units("m/s per step");
    f.add("steer", &GroundVehicle::steer);
    f.add("sine", &GroundVehicle::sine).doc("a car's weave while it circles");
    f.add("target", &GroundVehicle::target).doc("steers at this instead of the route");
    f.add("AI_mesh", &GroundVehicle::AI_mesh).doc("the route");
    f.add("AI_index", &GroundVehicle::AI_index).range(0, 1e6).doc("the route point it heads for first");
  }

 protected:
  void start() override;
  // The steering torque when neither a target nor a route is set (trains: none).
  virtual eng::Vec3 FreeSteering() const { return {}; }
  // Drag and angular drag of the wreck.
  virtual float WreckDrag() const = 0;
  virtual float WreckAngularDrag() const = 0;

 private:
  void Drive();

  eng::Ref<eng::Rigidbody> body_;
};

// Train: a locomotive or a wagon on the rails of its route. It starts from rest. Its template
// carries its own hit voice (a TargetView with XAudio): trains make none.
class Train : public GroundVehicle {
 public:
  eng::Vec3 AIDirection(int index) const override;  // from the previous route point
  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    GroundVehicle::declare_fields(f);
  }

 protected:
  float WreckDrag() const override { return 0.1f; }
  float WreckAngularDrag() const override { return 0.1f; }
};

// Car: a truck, an armoured car or a tank. It starts at its cruising pace (40 x `speed` along
// its nose); with neither a target nor a route it circles, weaving by `sine`; a hard collision
// (faster than 60 m/s, or 15 m/s into the surface) wrecks it.
class Car : public GroundVehicle {
 public:
  static constexpr float kWreckSpeed = 60;        // m/s of relative speed
  static constexpr float kWreckImpact = 15;       // m/s into the surface
  static constexpr float kWeaveRate = 0.03f;      // radians of the weave per fixed step

  eng::Vec3 AIDirection(int index) const override;  // from the car
  void on_collision_enter(const eng::Collision& c) override;
  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    GroundVehicle::declare_fields(f);
  }

 protected:
  void start() override;
  eng::Vec3 FreeSteering() const override;
  float WreckDrag() const override { return 0.2f; }
  float WreckAngularDrag() const override { return 0.1f; }
};
