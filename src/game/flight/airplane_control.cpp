// The control sources of an aircraft: the choice of source each step, the hands-off sources
// and the seam to the computer pilot's routines. The replay's recorder and player are in
// airplane_replay.cpp.
#include "engine/core/scene.h"
#include "game/record/camera_state.h"
#include "game/combat/weapons/anti_air.h"
#include "game/flight/airplane.h"
#include "game/flight/pilot_routines.h"
#include "game/record/flight_record.h"

// Fills each step's commands from one source: the hands-off values of a dead aircraft, a computer
// routine, the replay or the player. UpdateControl chooses, testing death first, then isAI, then
// the player. The computer routines sit in one table shared by every aircraft, and the wrappers
// look their entry up at each call, so a replaced entry takes effect at the next call. A command
// that the chosen source does not set keeps the value of the step before.
PilotRoutines& pilotRoutines() {
  static PilotRoutines table;
  return table;
}

namespace {
// An empty table entry is skipped, so the aircraft flies on with its last commands.
void run(PilotRoutine routine, Airplane& plane) {
  if (routine) routine(plane, plane.control);
}
}  // namespace

void Airplane::WPControl() { run(pilotRoutines().WPControl, *this); }
void Airplane::WingmanControl() { run(pilotRoutines().WingmanControl, *this); }
void Airplane::PatrolControl() { run(pilotRoutines().PatrolControl, *this); }
void Airplane::ChaseControl() { run(pilotRoutines().ChaseControl, *this); }
void Airplane::GroundAttackControl() { run(pilotRoutines().GroundAttackControl, *this); }
void Airplane::TakeoffControl() { run(pilotRoutines().TakeoffControl, *this); }
void Airplane::BombingControl() { run(pilotRoutines().BombingControl, *this); }
void Airplane::BreakControl() { run(pilotRoutines().BreakControl, *this); }

void Airplane::SetShake(bool on) {
  if (!IsPlayer()) return;
  if (CameraState* cam = GameCamera()) cam->shake = on;
}

void Airplane::UpdateControl() {
  FlightRecord* gc = GCtrl.get();
  bool player = IsPlayer();
  if (isDead) {
    DeadControl();
  } else if (isAI) {
    switch (ai_state) {
      case AiState::FollowRoute: WPControl(); break;
      case AiState::Wingman: WingmanControl(); break;
      case AiState::Patrol: PatrolControl(); break;
      case AiState::Chase: ChaseControl(); break;
      case AiState::GroundAttack: GroundAttackControl(); break;
      case AiState::Takeoff: TakeoffControl(); break;
      case AiState::BombingRun: BombingControl(); break;
      case AiState::Break: BreakControl(); break;
      default: break;  // no routine: the commands keep their values
    }
  } else if (player) {
    // Relies on the order of GameState: values above Flying take the controls away from the
    // player. Without a flight record the player keeps them.
    if (gc && gc->gameState > GameState::Flying) {
      EndControl();
    } else {
      if (gc) gc->distance += relativeSpeed.z;
      if (gc && gc->launch.isReplay) ReplayControl();
      else PlayerControl();
    }
  }
  // Runs after the source has written control, so the frame holds this step's commands. A dead
  // player's hands-off steps are recorded too, which keeps one frame per step.
  if (player && gc && !gc->launch.isReplay && gc->gameState <= GameState::Flying) RecordControl();
}

void Airplane::DeadControl() {
  control.throttle = 0;
  control.joystick = {};
  control.gunOn = gunOnPC = false;
  SetShake(false);
  bombkey = switchKey = false;
}

void Airplane::NeutralControl() {
  control.joystick = {};
  if (knots <= 0) {
    control.throttle = 0;
    control.gunOn = false;
    SetShake(false);
  } else if (isAI) {
    control.throttle = 0.7f;
    control.gunOn = false;
  } else {
    control.gunOn = false;
    SetShake(false);
  }
  bombkey = switchKey = false;
}

void Airplane::EndControl() {
  control.gunOn = gunOnPC = false;
  SetShake(false);
  bombkey = switchKey = false;
  // The gun and keys are cleared first because the patrol routine may be empty and would leave
  // them as they were. A stopped aircraft gets zero throttle instead.
  if (knots <= 0) NeutralControl();
  else PatrolControl();
}

void Airplane::SelectEnemy() {
  if (!IsPlayer() || !isTurret) return;
  FlightRecord* gc = GCtrl.get();
  Objective* o = gc ? gc->CurrentObjective() : nullptr;
  if (!o || o->type != ObjectiveType::Destroy) return;
  // mag starts as the range limit and then holds the nearest distance so far. With targets at
  // 1200, 800 and 950 m it goes from 1000 to 800, and the second is chosen. On a tie the earlier
  // one stays.
  mag = 1000;
  eng::Vec3 here = transform().position();
  for (auto& e : o->enemy) {
    eng::GameObject* go = e.get();
    // A switched-off aircraft is not in the flight yet (or any more): nothing to shoot at.
    if (!go || !go->active_in_hierarchy()) continue;
    Target* t = go->get_component<Target>();
    if (t && t->isDead) continue;
    float d = eng::Vec3::distance(here, go->transform().position());
    if (d < mag) {
      mag = d;
      enemy = &go->transform();
    }
  }
  // When nothing was in range, enemy still holds its earlier value and the guns are given that
  // one.
  if (eng::Transform* e = enemy.get())
    for (auto& gun : antiAir)
      if (AntiAir* g = gun.get()) g->enemy = e;
}
