// The landing gear: the player's wheel suspension and touch-down checks, and the animated
// toggle between retracted and extended.
#include <algorithm>

#include "engine/core/scene.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/record/flight_record.h"

namespace {
// StepSuspension sets the counter to this value while a wheel touches and counts down otherwise,
// so a counter at the full value means contact in this very step.
constexpr int kTouchDownMemory = 29;   // steps a touch-down is remembered
constexpr int kCrashKnots = 140;       // touching down faster than this destroys the aircraft
constexpr int kTyreSmokeKnots = 20;
}  // namespace

void Airplane::SpawnTireSmoke() {
  const eng::GameObject* fx = tireSmoke.get();
  if (!fx) return;
  eng::Vec3 at = transform().position() + transform().up() * tireOffset.y + transform().forward() * tireOffset.z;
  thisExplosion = &scene().instantiate(*fx, at, transform().rotation(), &transform());
}

void Airplane::StepSuspension() {
  susSum = 0;
  susPosition.resize(wCollider.size(), 0.0f);
  for (size_t w = 0; w < wCollider.size(); ++w) {
    eng::WheelCollider* wc = wCollider[w].get();
    eng::Transform* model = w < wheel.size() ? wheel[w].get() : nullptr;
    if (gearState == 2 && wc) {
      wc->get_world_pose(wPos, wQuat);
      eng::Vec3 local = wc->transform().inverse_transform_point(wPos);
      // Zero when the wheel hangs at full travel, negative when pushed up. With a suspension
      // distance of 0.3 and the wheel at local y -0.2, this gives -0.3 + 0.2 = -0.1, and susSum
      // grows by 0.1. The min drops small overshoots past full travel.
      susPosition[w] = std::min(-wc->suspension_distance() - local.y, 0.0f);
      susSum -= susPosition[w];
      if (model) model->set_local_position(susAxis * susPosition[w]);
      wc->set_motor_torque(0.1f);
      wc->set_brake_torque(0);
    } else {
      susPosition[w] = 0;
      if (model) model->set_local_position({});
    }
  }
  susSum /= static_cast<float>(wCollider.size());

  bool touching = false;
  for (auto& w : wCollider) {
    if (w && w->is_grounded()) {
      touching = true;
      break;
    }
  }
  if (touching) {
    // Smoke needs the counter to have run out, so a short bounce does not puff again.
    if (touchDown == 0 && knots > kTyreSmokeKnots) SpawnTireSmoke();
    touchDown = kTouchDownMemory;
  } else if (touchDown > 0) {
    touchDown -= 1;
  }

  // With two wheels or fewer, grounded is left to the collision callbacks and only read here.
  if (wCollider.size() <= 2) {
    if ((grounded || touchDown >= kTouchDownMemory) && knots > kCrashKnots && !isDead) Explode();
  } else {
    eng::WheelCollider* third = wCollider[2].get();
    if (third && third->is_grounded()) {
      grounded = true;
      if (knots > kCrashKnots && !isDead) Explode();
    } else {
      // The main wheels may still be rolling here, so the speed check goes by the touch-down
      // counter instead of grounded.
      grounded = false;
      if (touchDown >= kTouchDownMemory && knots > kCrashKnots && !isDead) Explode();
    }
  }
}

// Starts the move and swaps the hull at once, without waiting for the animation. gearState stays
// negative until code elsewhere ends the move, and further requests are ignored meanwhile.
void Airplane::ToggleGear() {
  if (gearState != 1 && gearState != 2) return;  // moving: the request is dropped
  bool extend = gearState == 1;
  gearMoves += 1;
  if (eng::AnimationPlayer* a = anim.get()) a->play(extend ? "Land" : "Takeoff");
  gearState = extend ? -2 : -1;
  if (!extend) grounded = false;
  SetHull(extend);
  if (!IsPlayer()) return;
  ShowGearIcon(extend ? 1 : 0);
  if (extend) {
    if (collisions.size() > 2 && collisions[2]) {
      // SetHull has just switched [1] on. It goes off again only if [2] exists, so the player is
      // never left without a gear-down hull.
      if (collisions[1]) collisions[1]->set_enabled(false);
      collisions[2]->set_enabled(true);
    }
    MoveWheels(Layers::RetractedWheels, Layers::ExtendedWheels);
  } else {
    if (collisions.size() > 2 && collisions[2]) collisions[2]->set_enabled(false);
    MoveWheels(Layers::ExtendedWheels, Layers::RetractedWheels);
  }
}
