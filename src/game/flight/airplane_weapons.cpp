// Guns and the secondary weapon: the five-step firing cycle and the release of rockets,
// torpedoes and bombs, with the reload shown on the player's controls.
#include <string>

#include "engine/core/scene.h"
#include "game/combat/weapons/bullet.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

namespace {
// Waits in fixed steps, loaded into bombCount; a release needs it back at 0. At 0.02 s a step, 300
// is 6 s.
constexpr int kReloadSteps = 300;
constexpr int kRocketSpacing = 5;
constexpr int kBombingRunSpacing = 10;
}  // namespace

// Null for every aircraft but the player's, so callers test it before touching the display; the
// reload itself runs for all of them.
WeaponButtonState* Airplane::WeaponButton() const {
  FlightRecord* gc = IsPlayer() ? GCtrl.get() : nullptr;
  return gc ? &gc->weaponButton : nullptr;
}

void Airplane::StepWeaponReady() {
  WeaponButtonState* button = WeaponButton();
  // The last step of the wait: the count reaches 0 just below, so the button turns ready in the
  // same step that a release becomes possible.
  if (button && bombCount == 1) {
    button->ready = true;
    button->reloading = false;
    std::string ammo;  // built apart: GCC 12 warns falsely (-Wrestrict) on a literal assigned here
    if (control.sec_weapon == SecWeapon::Rockets) ammo = std::to_string(rocketAmmo);
    else if (control.sec_weapon != SecWeapon::GunsOnly && control.sec_weapon != SecWeapon::Unarmed) ammo = std::string(1, '1');
    button->ammo = std::move(ammo);
  }
  if (bombCount > 0) {
    bombCount -= 1;
    if (button) button->reloadFill = static_cast<float>(bombCount) / kReloadSteps;
  }
}

// Each gun fires in the phase its gunCount entry names, once per five-step cycle, so different
// entries stagger the guns. With entries 0 and 2, the second gun first fires two steps after the
// trigger is pressed. An entry outside 0 to 4 does not fire.
void Airplane::StepGuns() {
  // A burst starts at the cycle's first phase.
  if (control.gunOn && !gunOnLast) bulletCount = 0;
  gunOnLast = control.gunOn;
  const Bullet* proto = bullet.get();
  if (!control.gunOn || !proto) return;
  eng::Quat rotation = transform().rotation();
  for (size_t g = 0; g < Gun.size() && g < gunCount.size(); ++g) {
    eng::Transform* muzzle = Gun[g].get();
    if (!muzzle || gunCount[g] != bulletCount) continue;
    Bullet* shot = scene().instantiate(*proto, muzzle->position(), rotation);
    if (!shot) continue;
    shot->self = this;
    shot->strength = bStrength;
    iBullet = shot;
  }
}

// Places a copy of the prototype with the aircraft's rotation, the given velocity and this
// aircraft as its owner. Null when there is no prototype or no copy; ReleaseWeapon then skips the
// strength but still spends the ammunition and starts the wait.
template <class W>
W* Airplane::SpawnWeapon(const eng::Ref<W>& proto, eng::Vec3 at, eng::Vec3 velocity) {
  const W* p = proto.get();
  if (!p) return nullptr;
  W* w = scene().instantiate(*p, at, transform().rotation());
  if (!w) return nullptr;
  if (auto* rb = w->template get_component<eng::Rigidbody>()) rb->set_velocity(velocity);
  w->self = this;
  return w;
}

// A one-shot weapon has left: the player's release button waits for the reload.
void Airplane::WeaponUsedUp(const char* label) {
  WeaponButtonState* button = WeaponButton();
  if (!button) return;
  button->ready = false;
  button->reloading = true;
  if (label) button->ammo = label;
}

void Airplane::ReleaseWeapon() {
  eng::Rigidbody* rb = Body();
  eng::Vec3 v = rb ? rb->velocity() : eng::Vec3{};
  eng::Vec3 P = transform().position();
  eng::Vec3 R = transform().right(), U = transform().up(), F = transform().forward();
  eng::Vec3 rack = P + U * BombRack.y + F * BombRack.z;
  switch (control.sec_weapon) {
    case SecWeapon::Rockets: {
      // Flipped before use, so successive rockets leave from alternate sides.
      RocketRack.x = -RocketRack.x;
      if (Rocket* r = SpawnWeapon(rocket, P + R * RocketRack.x + U * RocketRack.y, v - eng::Vec3::up()))
        r->strength = 100 * bStrength;
      rocketAmmo -= 1;
      if (WeaponButtonState* button = WeaponButton()) button->ammo = std::to_string(rocketAmmo);
      if (rocketAmmo > 0) {
        bombCount = kRocketSpacing;
      } else {
        // The rack is refilled at once but the button keeps its \"0\", because a null label leaves
        // the text alone. StepWeaponReady shows the 4 when the 300 steps are over.
        bombCount = kReloadSteps;
        rocketAmmo = 4;
        WeaponUsedUp(nullptr);
      }
      break;
    }
    case SecWeapon::Torpedo:
      if (Torpedo* t = SpawnWeapon(torpedo, rack, v)) t->strength = 500 * bStrength;
      bombCount = kReloadSteps;
      WeaponUsedUp("0");
      break;
    case SecWeapon::Bomb:
    case SecWeapon::BombingRun:
      if (Bomb* b = SpawnWeapon(bomb, rack, v)) b->strength = 500 * bStrength;
      // A bombing run waits only 10 steps between bombs, and no count limits how many are dropped.
      bombCount = control.sec_weapon == SecWeapon::Bomb ? kReloadSteps : kBombingRunSpacing;
      WeaponUsedUp("0");
      break;
    default:
      break;  // guns only, unarmed, a route-follower: nothing to release
  }
}
