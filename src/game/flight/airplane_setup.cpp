// Set-up of an aircraft: the four figures, the gear's instant states, the voices, and what
// happens when it is created and first activated in each role.
#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "game/combat/weapons/anti_air.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/record/flight_record.h"

// Turns the four design figures into flight and combat values, and puts an aircraft into its
// starting state. awake() caches the body and wheel radius, then start() sets the gear, speed and
// wheels by role: menu, computer or player. SetGearUp and SetGearDown jump straight to a finished
// gear state, and share SetHull and MoveWheels with the animated toggle so that hull, centre of
// mass and wheel layers change together.
void Airplane::InitSpec(float spec0, float spec1, float spec2, float spec3) {
  spec = {spec0, spec1, spec2, spec3};
  InitSpec();
}

void Airplane::InitSpec() {
  aeroPower = spec[0] + 0.4f;
  // One agility factor drives all the turning strengths. With agilAdjust 1 and spec[1] 0.5, a is 2
  // * (0.4 + 0.1) = 1, giving roll 8, pitch 4 and yaw 2.
  float a = 2 * agilAdjust * (0.8f * spec[1] + 0.1f);
  aeroRow = 8 * a;
  aeroYaw = 2 * a;
  aeroPitch = 4 * a;
  aeroLevelP = 0.2f * a;
  aeroLevelR = (isAI ? 2.4f : 2.0f) * a;
  aeroDrag = 3;
  // A negative figure (a damaged store) would give NaN here, which no integer can hold: it
  // counts as 0.
  fullblood = blood = static_cast<int>(std::pow(std::max(spec[2], 0.0f), 1.5f) * 1200);
  // The cast drops the fraction: a figure of 1 gives 40, and 2 gives 91.
  bStrength = static_cast<int>(std::pow(std::max(spec[3], 0.0f), 1.2f) * 40);
  if (isAI) {
    FlightRecord* gc = GCtrl.get();
    Airplane* player = gc ? gc->player.get() : nullptr;
    if (!waypoint.empty() && !waypoint.back() && player) waypoint.back() = &player->transform();
  } else {
    for (auto& gun : antiAir) {
      if (AntiAir* g = gun.get()) {
        g->range = 300;
        g->accuracy = 0.9f;
        g->aimSpeed = 0.5f;
        g->strength = 3;
      }
    }
  }
}

// Leaves collisions[2] alone; callers must switch the player's extra hull themselves, after this
// call.
void Airplane::SetHull(bool gearDown) {
  if (collisions.size() > 0 && collisions[0]) collisions[0]->set_enabled(!gearDown);
  if (collisions.size() > 1 && collisions[1]) collisions[1]->set_enabled(gearDown);
  if (eng::Rigidbody* rb = Body()) rb->set_center_of_mass(gearDown ? CoMLand : CoM);
}

void Airplane::ResetSuspension() {
  susPosition.assign(wCollider.size(), 0.0f);
  for (auto& w : wheel)
    if (eng::Transform* t = w.get()) t->set_local_position({});
}

// Only wheels now on the from layer are moved, so wheels on other layers keep theirs and a
// repeated call changes no layer.
void Airplane::MoveWheels(int from, int to) {
  for (auto& w : wCollider) {
    eng::WheelCollider* wc = w.get();
    if (wc && wc->game_object().layer() == from) wc->game_object().set_layer(to);
  }
  ResetSuspension();
}

void Airplane::ShowGearIcon(int index) {
  FlightRecord* gc = GCtrl.get();
  if (gc) gc->gearIcon = index;
}

void Airplane::SetGearUp() {
  // Jumping to 2 s in the clip skips the visible movement. The time is set only if the clip
  // started.
  if (eng::AnimationPlayer* a = anim.get(); a && a->play("Takeoff")) a->set_time(2);
  gearState = 1;
  SetHull(false);
  if (!IsPlayer()) return;
  ShowGearIcon(0);
  if (collisions.size() > 2 && collisions[2]) collisions[2]->set_enabled(false);
  MoveWheels(Layers::ExtendedWheels, Layers::RetractedWheels);
  touchDown = 0;
}

void Airplane::SetGearDown() {
  if (eng::AnimationPlayer* a = anim.get(); a && a->play("Land")) a->set_time(2);
  gearState = 2;
  SetHull(true);
  // Switched off for every aircraft before the player check, so one that is not the player's rests
  // on [1] alone.
  if (collisions.size() > 2 && collisions[2]) collisions[2]->set_enabled(false);
  if (!IsPlayer()) return;
  ShowGearIcon(1);
  if (collisions.size() > 2 && collisions[2]) {
    if (collisions[1]) collisions[1]->set_enabled(false);
    collisions[2]->set_enabled(true);
  }
  MoveWheels(Layers::RetractedWheels, Layers::ExtendedWheels);
  touchDown = 0;
}

void Airplane::awake() {
  Target::awake();
  body_ = get_component<eng::Rigidbody>();
  if (!wCollider.empty() && wCollider[0]) wRadius = wCollider[0]->radius();
}

// The ground clearance is measured before any role is handled. A menu aircraft returns early, so
// it gets no replay buffer, loads no replay and is given no enemy.
void Airplane::start() {
  UpdateClearance();
  if (isMenu) {
    for (auto& w : wCollider)
      if (w) w->game_object().set_active(false);
    SetGearDown();
    grounded = true;
    return;
  }
  if (isAI) {
    // Computer aircraft never use wheel colliders: their gear-down hull carries them.
    for (auto& w : wCollider)
      if (w) w->game_object().set_active(false);
    if (grounded) {
      SetGearDown();
      if (eng::Rigidbody* rb = Body()) rb->set_velocity({});
    } else {
      SetGearUp();
      if (eng::Rigidbody* rb = Body()) rb->set_velocity(transform().forward() * ai_initSpeed);
    }
  } else {
    for (auto& w : wCollider) {
      if (!w) continue;
      w->set_motor_torque(0.1f);
      w->set_brake_torque(0);
    }
    // Must come before LoadReplay below, since assign blanks every frame and would wipe the loaded
    // ones.
    replay.assign(static_cast<size_t>(std::max(ReplayMax, 0)), PlaneControl{});
  }
  FlightRecord* gc = GCtrl.get();
  if (IsPlayer() && gc && gc->launch.isReplay) LoadReplay();
  // Fills in the player only where content named no enemy, so a chosen target is kept.
  if (isAI && ai_state == AiState::Chase && !enemy && gc && gc->player) enemy = &gc->player->transform();
}
