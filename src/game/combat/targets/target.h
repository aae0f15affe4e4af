#pragma once
// Target: the base of everything in a mission that can be hit and destroyed (aircraft, ships,
// vehicles, buildings, gun emplacements). It holds the hit points, resolves a hit (armour
// threshold, invincibility), keeps the enemy health bar and the action camera's focus up to
// date, credits the player's kills, and performs the default destruction. Subclasses replace
// Explode() and HitByPlayer(); the hit resolution is shared. What a target sounds like when it
// is hit or destroyed is its TargetView's business (scenery/), which follows the counts below.
//
// Kinds (`type`, TargetType below); other values are plain targets without a kill counter.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/record/flight_record.h"

// What kind of target it is (`Target::type`, content key "targetType").
namespace TargetType {
inline constexpr int RespawningAircraft = -2;  // comes back while the boss fight's respawn phase lasts
inline constexpr int Player = -1;              // the player's aircraft
inline constexpr int Aircraft = 0;
inline constexpr int Ship = 1;
inline constexpr int Vehicle = 2;
inline constexpr int Building = 5;
}  // namespace TargetType

class Target : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found when created
  int type = TargetType::Aircraft;
  int fullblood = 100;
  int blood = 100;
  int threshold = 0;        // a hit must be stronger than this to do damage
  bool isDead = false;
  bool isInvincible = false;
  bool isTurret = false;    // its gun turrets are manned
  eng::Ref<eng::GameObject> bigExp;  // effect template left in the world at destruction
  eng::Ref<eng::GameObject> smoke;   // effect template attached at destruction
  eng::Ref<eng::Transform> live;     // intact model (buildings)
  eng::Ref<eng::Transform> dead;     // wreck model (buildings), optional
  float deathCamZ = -50;
  eng::Ref<eng::GameObject> thisExplosion;  // the attached smoke
  int hitcount = 0;         // bullet-hole image 0..5 the next hit on the player shows
  // What happened to it, for its picture and sound: hits it stood, the last one's strength,
  // and its destructions.
  int hitsTaken = 0;
  int lastHitStrength = 0;
  int explosions = 0;

  // One hit of `strength`; host is the Target that fired or rammed, or null.
  virtual void Hit(int strength, Target* host);
  virtual void Explode();
  // Called by Hit whenever the player's aircraft is the host, before the kill check.
  virtual void HitByPlayer() {}

  // The player's aircraft of this scene, as a Target (null without a record or player).
  Target* PlayerTarget() const;
  // The flight camera's state, or null.
  CameraState* GameCamera() const;

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    // "type" names the component in content, so the kind goes by another key.
    f.add("targetType", &Target::type).doc("-2 respawning aircraft, -1 player, 0 aircraft, 1 ship, 2 vehicle, 5 building");
    f.add("fullblood", &Target::fullblood).range(0, 1e9);
    f.add("blood", &Target::blood);
    f.add("threshold", &Target::threshold).doc("armour: hits not stronger than this do no damage");
    f.add("isDead", &Target::isDead);
    f.add("isInvincible", &Target::isInvincible);
    f.add("isTurret", &Target::isTurret).doc("its gun turrets are manned");
    f.add("bigExp", &Target::bigExp);
    f.add("smoke", &Target::smoke);
    f.add("live", &Target::live);
    f.add("dead", &Target::dead);
    f.add("deathCamZ", &Target::deathCamZ).units("m");
  }

 protected:
  void awake() override;
  // Asks the flight panel's enemy health bar to show this fill.
  void SetEnemyBar(float fraction) const;
  // Spawns the destruction effects: smoke attached (kept in thisExplosion), bigExp left alone.
  void SpawnDestructionEffects();
};
