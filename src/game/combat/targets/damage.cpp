/*
 * Wears down a hit-point count from hits that carry a strength but no shooter, and performs the
 * destruction when it runs out. awake() finds the flight record and start() an aircraft Target on
 * the same object; from these two Hit() and Explode() decide whether the feedback goes to the
 * enemy bar or to the player's bullet holes. That Target's own hit points are not touched.
 */
#include "game/combat/targets/damage.h"

#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/record/flight_record.h"

void Damage::declare_fields(eng::Fields<Damage>& f) {
  f.add("targetType", &Damage::type).doc("2 ground vehicle, 5 building");  // "type" names the component
  f.add("fullblood", &Damage::fullblood).range(0, 1e9);
  f.add("blood", &Damage::blood);
  f.add("bar", &Damage::bar);
  f.add("isDead", &Damage::isDead);
  f.add("isInvincible", &Damage::isInvincible);
  f.add("bigExp", &Damage::bigExp);
  f.add("smoke", &Damage::smoke);
  f.add("live", &Damage::live).doc("intact model of a building");
  f.add("dead", &Damage::dead).doc("wreck model of a building");
}

void Damage::awake() { GCtrl = scene().find_object_of_type<FlightRecord>(true); }

void Damage::start() {
  // An aircraft is a Target of one of the aircraft kinds.
  if (Target* t = get_component<Target>(); t && (t->type == TargetType::Aircraft || t->type == TargetType::Player ||
                                                 t->type == TargetType::RespawningAircraft))
    ACtrl = t;
}

void Damage::SetEnemyBar(float fraction) const {
  if (FlightRecord* gc = GCtrl.get()) gc->enemyHealth = fraction;
}

bool Damage::OnComputerAircraft() const {
  const FlightRecord* gc = GCtrl.get();
  // Without a flight record, any aircraft counts as computer-flown.
  return ACtrl && !(gc && gc->player.is(ACtrl.get()));
}

void Damage::Hit(int strength) {
  if (isDead || isInvincible) return;
  blood -= strength;
  FlightRecord* gc = GCtrl.get();
  if (!ACtrl || OnComputerAircraft()) {
    // With 100 full points, a first hit of 30 shows 0.7; a template with zero full points shows an
    // empty bar instead of dividing by zero.
    SetEnemyBar(fullblood != 0 ? static_cast<float>(blood) / static_cast<float>(fullblood) : 0.0f);
    if (CameraState* cam = gc ? gc->GameCam.get() : nullptr) cam->bomb = &transform();
  } else if (gc) {
    gc->InitBH(hitcount);
  }
  // Advances after InitBH has used it, so the images run 0 to 5 and then start again at 0.
  hitcount = hitcount >= 5 ? 0 : hitcount + 1;
  if (blood <= 0) {
    Explode();
    // The fatal hit is counted in explosions and not in hitsTaken.
    return;
  }
  hitsTaken += 1;
}

void Damage::Explode() {
  blood = 0;
  isDead = true;
  if (!ACtrl) {
    SetEnemyBar(0);
  } else if (OnComputerAircraft()) {
    SetEnemyBar(0);
    scene().destroy(&game_object(), 20);
  }
  explosions += 1;
  eng::Vec3 at = transform().position();
  if (const eng::GameObject* s = smoke.get())
    thisExplosion = &scene().instantiate(*s, at, eng::Quat::identity(), &transform());
  if (const eng::GameObject* e = bigExp.get()) scene().instantiate(*e, at, eng::Quat::identity());
  if (type == TargetType::Vehicle) {
    if (auto* c = get_component<eng::Collider>()) c->set_dynamic_friction(1);
    if (auto* rb = get_component<eng::Rigidbody>()) {
      rb->set_velocity(rb->velocity() + eng::Vec3{0, 8, 0});
      rb->set_angular_velocity(rb->angular_velocity() + transform().forward() * 2.0f);
    }
  } else if (type == TargetType::Building) {
    // The swap depends on a wreck model: without one the building keeps its intact model and its
    // mesh collider.
    if (eng::Transform* d = dead.get()) {
      if (eng::Transform* l = live.get()) l->game_object().set_active(false);
      d->game_object().set_active(true);
      if (auto* mc = get_component<eng::MeshCollider>()) mc->set_enabled(false);
    }
  }
}
