#pragma once
// AntiAir: an aimed gun. The mount (`rotor`) turns about the vertical toward a predicted,
// smoothed aim point, the barrel (`turret`) points at it, and while the enemy is nearer than
// `range` and inside the field of fire the gun fires a Bullet every `interval` steps. It serves
// ground and ship guns (aimed at the player's aircraft) and the gunner turrets of aircraft (aimed
// at what their aircraft chose). A gun belongs to the Target of its parent object (its host):
// it is switched off for good when the host's turrets are unmanned, and stops firing when the
// host is destroyed. Its sound and muzzle flash are its AntiAirView's (scenery/), which follows
// `gunOnLast`.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class FlightRecord;
class Target;
class Bullet;

class AntiAir : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;
  eng::Ref<eng::Transform> enemy;
  eng::Ref<eng::Transform> rotor;   // turns about the vertical only
  eng::Ref<eng::Transform> turret;  // points at the aim point; bullets leave from it
  eng::Ref<Bullet> bullet;          // template
  int initial = 0;
  int interval = 5;                 // fixed steps between bullets
  float range = 500;
  float angleLimit = -1;            // cosine of the widest angle off the gun's forward axis
  float accuracy = 1;               // share of the full lead
  float aimSpeed = 0.2f;            // share of the aim error corrected each step
  int strength = 2;
  int bulletCount = 0;
  bool gunOn = false;
  eng::Vec3 TargetPosition;
  eng::Vec3 AimPosition;
  eng::Vec3 vec;
  float mag = 0;
  eng::Ref<Target> self;            // the host
  bool gunOnLast = false;  // firing in the last step

  void fixed_update() override;
  static void declare_fields(eng::Fields<AntiAir>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  void Fire();
};
