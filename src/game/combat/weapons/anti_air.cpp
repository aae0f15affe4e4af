/*
 * Aims a gun at one enemy and decides in each fixed step whether a bullet leaves it. awake() finds
 * the flight record and the host, which start() needs to choose the player as enemy when content
 * names none. fixed_update() then leads the enemy, smooths the aim, turns mount and barrel, and
 * checks range, angle and whether enemy or host is dead before it calls Fire(). The bullet gets
 * its strength and shooter from the gun.
 */
#include "game/combat/weapons/anti_air.h"

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/target.h"
#include "game/combat/weapons/bullet.h"
#include "game/record/flight_record.h"

void AntiAir::declare_fields(eng::Fields<AntiAir>& f) {
  f.add("enemy", &AntiAir::enemy);
  f.add("rotor", &AntiAir::rotor);
  f.add("turret", &AntiAir::turret);
  f.add("bullet", &AntiAir::bullet);
  f.add("initial", &AntiAir::initial);
  f.add("interval", &AntiAir::interval).range(1, 1e6).units("steps");
  f.add("range", &AntiAir::range).range(0, 1e6).units("m");
  f.add("angleLimit", &AntiAir::angleLimit).range(-1, 1).doc("cosine of the widest angle of fire");
  f.add("accuracy", &AntiAir::accuracy).doc("share of the full lead (1: bullets at 1000 m/s)");
  f.add("aimSpeed", &AntiAir::aimSpeed).range(0, 1);
  f.add("strength", &AntiAir::strength);
}

void AntiAir::awake() {
  GCtrl = scene().find_object_of_type<FlightRecord>(true);
  // Only the direct parent is asked, so a gun nested deeper has no host.
  if (eng::Transform* parent = transform().parent()) self = parent->game_object().get_component<Target>();
}

namespace {
// A gun of the player's side (a friendly aircraft, ship or post) never takes the player's
// aircraft as its enemy: an escorted bomber's tail gunner does not shoot its escort.
bool OnPlayersSide(const Target* host) {
  if (!host) return false;
  const eng::GameObject& go = host->game_object();
  return go.compare_tag("AirG") || go.compare_tag("ShipG") || go.compare_tag("DotG");
}
}  // namespace

void AntiAir::start() {
  FlightRecord* gc = GCtrl.get();
  Target* player = gc ? gc->player.target() : nullptr;
  if (gc && !enemy && player && self.get() != player && !OnPlayersSide(self.get())) enemy = &player->transform();
  bulletCount = initial;
  // Smoothing starts from the enemy's place, or the first aim would swing over from the world's
  // origin.
  if (eng::Transform* e = enemy.get()) AimPosition = e->position();
  if (Target* host = self.get(); host && !host->isTurret) game_object().set_active(false);
}

void AntiAir::Fire() {
  const Bullet* proto = bullet.get();
  eng::Transform* barrel = turret.get();
  if (!proto || !barrel) return;
  Bullet* shot = scene().instantiate(*proto, barrel->position(), barrel->rotation());
  if (!shot) return;
  shot->strength = strength;
  // The bullet uses this to pass over parts of its own shooter.
  shot->self = self.get();
}

void AntiAir::fixed_update() {
  eng::Transform* e = enemy.get();
  if (!e) {
    gunOn = false;
    return;
  }
  bulletCount += 1;
  // With an interval of 5 the count runs 0, 1, 2, 3, 4, 0, and a round leaves on each 0 while the
  // gun is on.
  if (bulletCount >= interval) bulletCount = 0;
  eng::Vec3 here = transform().position();
  eng::Vec3 there = e->position();
  mag = eng::Vec3::distance(here, there);
  gunOn = false;
  if (mag < range) {
    // Flight time of the bullet: at 500 m and full accuracy 0.5 s, so an enemy crossing at 100 m/s
    // is led by 50 m.
    float t = mag / Bullet::kSpeed * accuracy;
    auto* body = e->game_object().get_component<eng::Rigidbody>();
    eng::Vec3 velocity = body ? body->velocity() : eng::Vec3{};
    TargetPosition = there + velocity * t;
    // At 0.2 a fixed error shrinks to about a third in five steps.
    AimPosition += (TargetPosition - AimPosition) * aimSpeed;
    if (eng::Transform* mount = rotor.get())
      mount->look_at(eng::Vec3{AimPosition.x, mount->position().y, AimPosition.z});
    vec = (AimPosition - here).normalized();
    // Measured from this object's own forward axis, not the turning mount's; a limit of 0.5 allows
    // 60 degrees to either side.
    if (eng::Vec3::dot(vec, transform().forward()) > angleLimit) {
      if (eng::Transform* barrel = turret.get()) barrel->look_at(AimPosition);
      gunOn = true;
    }
  }
  if (Target* et = e->game_object().get_component<Target>(); et && et->isDead) gunOn = false;

  Target* host = self.get();
  if (host && host->isDead) gunOn = false;
  else if (gunOn && !gunOnLast) bulletCount = 0;  // a burst starts with a round
  gunOnLast = gunOn;
  if (gunOn && bulletCount == 0) Fire();
}
