#pragma once
// Damage: a smaller stand-alone damage component with a one-argument hit, for objects that take
// hits without the full target model: no armour threshold, no kill credit and no camera rules
// beyond pointing the action view at itself. Buildings swap their intact model for the wreck.
// Its sound is its DamageView's (scenery/), which follows the counts below.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "game/combat/targets/target.h"

class Damage : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;
  eng::Ref<Target> ACtrl;    // the aircraft on the same object, if any (found at start)
  int type = TargetType::Aircraft;  // a vehicle hops when destroyed, a building swaps to its wreck
  int fullblood = 100;
  int blood = 100;
  float bar = 1;             // kept for content; nothing reads it
  bool isDead = false;
  bool isInvincible = false;
  eng::Ref<eng::GameObject> bigExp;
  eng::Ref<eng::GameObject> smoke;
  eng::Ref<eng::Transform> live;  // intact model (buildings)
  eng::Ref<eng::Transform> dead;  // wreck model (buildings), optional
  eng::Ref<eng::GameObject> thisExplosion;
  int hitcount = 0;
  int hitsTaken = 0;   // hits it stood, for its sound
  int explosions = 0;  // its destructions, for its sound

  void Hit(int strength);
  void Explode();

  static void declare_fields(eng::Fields<Damage>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  void SetEnemyBar(float fraction) const;
  // ACtrl and flown by a computer pilot (not the player's aircraft).
  bool OnComputerAircraft() const;
};
