/*
 * Sails, arms and sinks a ship one fixed step at a time. start() fetches the body, counts the
 * route points and sets the ship afloat or held still. From then on fixed_update() runs the
 * decorative guns while the ship lives, then lets it sink if dead or float if it is not held.
 * Explode() makes the change: it sets isDead and frees a held body, since sinking does nothing to
 * a kinematic one. WaveShip changes only how the gun delays are drawn.
 */
#include "game/combat/targets/target_ship.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"
#include "engine/physics/colliders.h"

using eng::Vec3;

namespace {
constexpr float kStartSpeedPerThrust = 40;  // the start speed along the bow per unit of thrust
// A ship 2 m under the surface gains 0.2 m/s along its up axis in a step, and one 2 m above it
// loses as much.
constexpr float kSurfaceSpring = 0.1f;      // velocity change per metre off the surface, each step
constexpr float kRighting = 50;
constexpr float kSteering = 50;             // times the thrust
constexpr float kSinking = 0.03f;           // m/s added downward each step once destroyed
constexpr float kFadePerStep = 0.002f;      // the wake is gone 500 steps after the end
// Gaps between muzzle flashes: the first 5 to 60 steps, then 20 to 145.
constexpr float kFirstGunMin = 5, kFirstGunSpan = 55;
constexpr float kGunMin = 20, kGunSpan = 125;

void SetConvex(eng::Collider* c, bool convex) {
  if (auto* mesh = dynamic_cast<eng::MeshCollider*>(c)) mesh->set_convex(convex);
}
}  // namespace

Vec3 TargetShip::AICenter(int index) const {
  const RouteMesh* route = AI_mesh.get();
  return route && route->vertex_count() > 0 ? route->point(index) : transform().position();
}

// Time is the only input that varies, so ships asking in the same step get the same delay. A
// sample of 0.5 gives floor(32.5), 32 steps.
int TargetShip::FirstGunDelay() const {
  float t = static_cast<float>(scene().time().fixed_time());
  return static_cast<int>(std::floor(eng::perlin_noise(t, 0) * kFirstGunSpan + kFirstGunMin));
}

int TargetShip::NextGunDelay() const {
  float t = static_cast<float>(scene().time().fixed_time());
  return static_cast<int>(std::floor(eng::perlin_noise(t, 0) * kGunSpan + kGunMin));
}

int WaveShip::FirstGunDelay() const {
  return eng::random().range(static_cast<int>(kFirstGunMin), static_cast<int>(kFirstGunMin + kFirstGunSpan) + 1);
}

int WaveShip::NextGunDelay() const {
  return eng::random().range(static_cast<int>(kGunMin), static_cast<int>(kGunMin + kGunSpan) + 1);
}

void TargetShip::HoldStill(bool held) {
  eng::Rigidbody* rb = body_.get();
  if (rb) rb->set_is_kinematic(held);
  if (collisions.size() != 3) return;
  if (eng::Collider* detailed = collisions[0].get()) detailed->set_enabled(held);
  SetConvex(collisions[1].get(), !held);
  SetConvex(collisions[2].get(), !held);
}

void TargetShip::start() {
  body_ = get_component<eng::Rigidbody>();
  // Counted once here; StepFloating wraps AI_index by this number, so a route whose size changes
  // later needs a new count.
  AI_count = AI_mesh ? AI_mesh->vertex_count() : 0;
  // With a thrust of 0.25 the ship starts at 10 m/s instead of from rest.
  if (eng::Rigidbody* rb = body_.get(); rb && !isKinematic)
    rb->set_velocity(transform().forward() * (kStartSpeedPerThrust * addForce.z));
  randCount = FirstGunDelay();
  HoldStill(isKinematic);
}

void TargetShip::StepGuns() {
  // At or below zero rather than exactly zero: a noise sample a hair under 0 must not stop the guns.
  if (randCount <= 0) {
    // The cast turns a negative index into a huge one, so this catches both ends. The list must
    // not be empty, which fixed_update() checks.
    if (static_cast<size_t>(canonI) >= canons.size()) canonI = 0;
    if (eng::Transform* muzzle = canons[static_cast<size_t>(canonI)].get())
      if (const eng::GameObject* fx = canonExp.get()) scene().instantiate(*fx, muzzle->position(), muzzle->rotation());
    broadsides += 1;
    // The count drops once more below in this same step, so a delay of 20 puts the next flash
    // exactly 20 steps after this one.
    randCount = NextGunDelay();
    canonI = static_cast<size_t>(canonI) + 1 >= canons.size() ? 0 : canonI + 1;
  }
  randCount -= 1;
}

void TargetShip::StepSinking() {
  alpha = std::fmax(0.0f, alpha - kFadePerStep);
  eng::Rigidbody* rb = body_.get();
  if (!rb || rb->is_kinematic()) return;
  rb->add_force({0, -kSinking, 0}, eng::ForceMode::VelocityChange);
  Vec3 tilt = transform().right() * deadTorq.x + transform().forward() * deadTorq.z;
  // Scaling by mass makes heavy and light hulls of the same shape tilt alike.
  rb->add_torque(tilt * rb->mass(), eng::ForceMode::Force);
}

void TargetShip::StepFloating() {
  eng::Rigidbody* rb = body_.get();
  if (!rb) return;
  const eng::Transform& t = transform();
  relativeSpeed = t.inverse_transform_direction(rb->velocity());
  addForce.x = -relativeSpeed.x;  // no sideways drift
  addForce.y = -kSurfaceSpring * t.position().y;
  // The cross product is zero when upright and grows with the sine of the tilt, so the torque
  // eases off as the ship comes level.
  levelTorq = Vec3::cross(t.up(), Vec3::up()) * kRighting;
  if (AI_mesh && AI_count > 0) {
    wpv = AICenter(CircleIndex(AI_index, AI_count)) - t.position();
    // Distance must be tested before wpv is normalized. The new index counts from the next step;
    // this one still steers for the old point.
    if (wpv.magnitude() < kSwitchDistance) AI_index = CircleIndex(AI_index + 1, AI_count);
    wpv = wpv.normalized();
    // Zero with the point dead ahead, and zero without thrust: a ship that does not drive does not
    // turn.
    addTorq = Vec3::cross(t.forward(), wpv) * (kSteering * addForce.z);
  }
  rb->add_relative_force(addForce, eng::ForceMode::VelocityChange);
  rb->add_torque((levelTorq + addTorq) * rb->mass(), eng::ForceMode::Force);
}

void TargetShip::fixed_update() {
  if (!isDead && !canons.empty()) StepGuns();
  if (isDead) StepSinking();
  else if (!isKinematic) StepFloating();
}

void TargetShip::Explode() {
  blood = 0;
  isDead = true;
  explosions += 1;
  const Vec3 at = transform().position();
  if (const eng::GameObject* s = smoke.get()) thisExplosion = &scene().instantiate(*s, at, transform().rotation(), &transform());
  if (const eng::GameObject* e = bigExp.get()) scene().instantiate(*e, at, eng::Quat::identity());
  if (type != TargetType::Player) {
    SetEnemyBar(0);
    scene().destroy(&game_object(), kRemoveSeconds);
  }
  // Without this StepSinking would return at the kinematic test and the wreck would stay afloat.
  if (isKinematic) {
    isKinematic = false;
    HoldStill(false);
  }
}
