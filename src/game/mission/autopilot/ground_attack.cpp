#include "game/mission/autopilot/ground_attack.h"

#include "game/combat/targets/target.h"
#include "game/flight/airplane.h"
#include "game/flight/plane_control.h"

using eng::Vec3;

namespace autopilot {

namespace {
// Gun runs: the guns open inside the range with the nose within 1.8 degrees of the target's
// middle (a hut is a few metres across), steered there with a firmer hand.
constexpr float kGunRange = 600;          // metres
constexpr float kGunCone = 0.9995f;       // cosine of the aim error
constexpr float kGroundTargetMid = 2.5f;  // metres above a ground target's foot
constexpr float kStrafeGain = 3;          // the steering's gain (0.5 elsewhere)
constexpr float kLinedUp = 0.9f;          // cosine: the target this close to the nose ...
constexpr float kStrafeStart = 1500;      // ... and nearer than this: the run is on
constexpr float kStrafeThrottle = 0.7f;
// The floors: the computer pilots' 200 m, and 70 m in a run.
constexpr float kFloor = 200;
constexpr float kStrafeFloor = 70;
}  // namespace

RunKind ChooseRun(int secWeapon, const eng::GameObject& target) {
  const Target* t = target.get_component<Target>();
  const bool ship = t && t->type == TargetType::Ship;
  switch (secWeapon) {
    case SecWeapon::Torpedo: return ship ? RunKind::Torpedo : RunKind::Guns;
    case SecWeapon::Bomb: return t && t->type == TargetType::Building ? RunKind::LevelBomb : RunKind::DiveBomb;
    case SecWeapon::Rockets: return RunKind::Rockets;
    default: return RunKind::Guns;
  }
}

RunKind FlownRun(RunKind) { return RunKind::Guns; }

const char* RunName(RunKind kind) {
  switch (kind) {
    case RunKind::Guns: return "strafe";
    case RunKind::Rockets: return "rockets";
    case RunKind::DiveBomb: return "dive-bomb";
    case RunKind::LevelBomb: return "level-bomb";
    case RunKind::Torpedo: return "torpedo";
  }
  return "strafe";
}

float GroundAttack::Floor(const Own& own, const eng::GameObject& target) {
  const Vec3 to = target.transform().position() - own.position;
  const bool lined = to.magnitude() < kStrafeStart && Vec3::dot(own.forward, to.normalized()) > kLinedUp;
  return lined ? kStrafeFloor : kFloor;
}

RunKind GroundAttack::Fly(const Own& own, const eng::GameObject& target, Wish& wish) {
  const RunKind run = FlownRun(ChooseRun(own.plane->control.sec_weapon, target));
  GunRun(own, target, wish);
  return run;
}

void GroundAttack::GunRun(const Own& own, const eng::GameObject& target, Wish& wish) {
  // Aim at the middle of the target, not its foot, and hold the nose on it closely in the run.
  const Vec3 mid = target.transform().position() + Vec3::up() * kGroundTargetMid;
  const Vec3 to = mid - own.position;
  const float aim = Vec3::dot(own.forward, to.normalized());
  if (to.magnitude() < kStrafeStart && aim > kLinedUp) SteerToward(own, wish, mid, 0.3f, 0.2f, kStrafeGain);
  else approach_.Fly(own, wish, mid);
  wish.guns = to.magnitude() < kGunRange && aim > kGunCone;
  wish.throttle = kStrafeThrottle;
}

}  // namespace autopilot
