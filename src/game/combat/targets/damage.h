#pragma once
// Damage: a smaller stand-alone damage component with a one-argument hit, for objects that take
// hits without the full target model: no armour threshold, no kill credit and no camera rules
// beyond pointing the action view at itself. Buildings swap their intact renderer for the wreck.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/render/mesh_renderer.h"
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
  eng::Ref<eng::MeshRenderer> live;
  eng::Ref<eng::MeshRenderer> dead;
  eng::Ref<eng::GameObject> thisExplosion;
  int hitcount = 0;
  eng::ClipPtr E;  // explosion
  eng::ClipPtr H;  // hit
  eng::Ref<eng::AudioSource> EAudio;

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
