// Contacts and trigger volumes, the arrestor hook, ditching, destruction and revival.
#include <cmath>

#include "engine/core/scene.h"
#include "game/combat/targets/target_ship.h"
#include "game/record/camera_state.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/record/flight_record.h"

namespace {
constexpr float kGlancingCrash = 70;      // m/s of relative speed: a crash whatever the angle
constexpr float kGearDownCrash = 14;      // m/s into the surface with the gear down
constexpr float kGearUpCrash = 2;         // m/s into the surface otherwise
// The wire lets go once the aircraft has stopped (or rolls back), and when it catches one faster
// than it can hold; it only ever brakes: it never throws an aircraft back.
constexpr float kHookLetGoSlow = 0.5f;    // m/s along the nose
constexpr float kHookLetGoFast = 50;
constexpr float kHookPull = 0.02f;        // velocity change per metre of hook offset
constexpr float kDitchHeight = 1;         // y below which an aircraft has gone into the sea
constexpr int kRespawnSteps = 300;
}  // namespace

void Airplane::HideMark() {
  FlightRecord* gc = IsPlayer() ? GCtrl.get() : nullptr;
  if (gc) gc->markShown = false;
}

void Airplane::on_collision_enter(const eng::Collision& c) {
  if (isDead) return;
  float s = c.relative_velocity.magnitude();
  float n = c.contacts.empty() ? 0.0f : -eng::Vec3::dot(c.relative_velocity, c.contacts[0].normal);
  bool crash = s > kGlancingCrash || (gearState == 2 ? n > kGearDownCrash : n > kGearUpCrash);
  if (!crash) {
    if (gearState == 2) {
      grounded = true;
      if (wCollider.empty() && !isMenu && knots > 20) SpawnTireSmoke();
    }
    return;
  }
  CameraState* cam = GameCamera();
  if (!IsPlayer() && cam && cam->CameraMode != 1) {
    cam->CamSet = false;
    cam->bomb = &transform();
    cam->TargetCamCount = 4;
  }
  Explode();
  // A ship rammed takes the blow too.
  if (c.game_object)
    if (TargetShip* ship = c.game_object->get_component<TargetShip>()) ship->Hit(500 * bStrength, this);
}

void Airplane::on_collision_stay(const eng::Collision& c) {
  if (c.collider && c.collider->game_object().layer() == Layers::Ground && gearState == 2) grounded = true;
}

void Airplane::on_collision_exit(const eng::Collision&) { grounded = false; }

void Airplane::on_trigger_enter(eng::Collider& other) {
  eng::GameObject& volume = other.game_object();
  eng::Transform* hookPoint = Hook.get();
  if (hookPoint && volume.compare_tag("hook") && !isHooked && gearState == 2) {
    isHooked = true;
    hookPos = hookPoint->position();
    hookPos.y = volume.transform().position().y - 2;
    return;
  }
  if (Target* t = volume.get_component<Target>(); t && t != this) {
    t->Explode();
    Explode();
  }
}

void Airplane::on_trigger_exit(eng::Collider& other) {
  FlightRecord* gc = GCtrl.get();
  if (IsPlayer() && gc && gc->gameState == GameState::Flying && other.game_object().compare_tag("Bound")) gc->MissionFailOut();
}

void Airplane::StepHook() {
  if (!isHooked) return;
  const float along = relativeSpeed.z;
  if (along <= kHookLetGoSlow || along >= kHookLetGoFast) {
    isHooked = false;
    return;
  }
  eng::Transform* hookPoint = Hook.get();
  eng::Rigidbody* rb = Body();
  if (!hookPoint || !rb) return;
  const eng::Vec3 p = hookPoint->position();
  // A wire stretched far (the engine pulling against it) would otherwise turn the aircraft's
  // last metre a second forward into a fling backwards: the pull takes out at most that speed.
  eng::Vec3 pull = (hookPos - p) * kHookPull;
  if (pull.magnitude() > along) pull = pull.normalized() * along;
  rb->add_force_at_position(pull, p, eng::ForceMode::VelocityChange);
}

void Airplane::StepDitching() {
  if (transform().position().y >= kDitchHeight || isWater) return;
  isWater = isDead = true;
  HideMark();
  if (const eng::GameObject* fx = splash.get()) {
    eng::Vec3 p = transform().position();
    wpv = {p.x, 0, p.z};
    scene().instantiate(*fx, wpv, eng::Quat::identity());
  }
  RemoveOrRespawn();
}

// What becomes of a destroyed aircraft: a boss shot down in the respawn phase comes back after
// 300 steps (its smoke goes in 10 s); other aircraft go after 20 s; the player's stays.
void Airplane::RemoveOrRespawn() {
  FlightRecord* gc = GCtrl.get();
  if (type == TargetType::RespawningAircraft) {
    if (gc && gc->bossState == 1) {
      rebornCount = kRespawnSteps;
      if (eng::GameObject* s = thisExplosion.get()) scene().destroy(s, 10);
    } else {
      scene().destroy(&game_object(), 20);
    }
  } else if (type == TargetType::Aircraft) {
    scene().destroy(&game_object(), 20);
  }
}

void Airplane::Explode() {
  blood = 0;
  isDead = true;
  explosions += 1;
  HideMark();
  SpawnDestructionEffects();
  if (type != TargetType::Player) {
    SetEnemyBar(0);
    RemoveOrRespawn();
  }
  if (gearState == 1) return;
  if (collisions.size() > 0 && collisions[0]) collisions[0]->set_enabled(true);
  if (collisions.size() > 1 && collisions[1]) collisions[1]->set_enabled(false);
  if (IsPlayer()) {
    if (collisions.size() > 2 && collisions[2]) collisions[2]->set_enabled(false);
    MoveWheels(Layers::ExtendedWheels, Layers::RetractedWheels);
  }
  if (eng::Rigidbody* rb = Body()) {
    rb->set_center_of_mass(CoM);
    rb->set_velocity(rb->velocity() + eng::Vec3{0, 4, 0});
    rb->set_angular_velocity(rb->angular_velocity() + transform().forward() * 0.5f);
  }
}

void Airplane::Reborn() {
  isDead = false;
  blood = fullblood;
  isWater = false;
  eng::Transform* point = rebornPoint.get();
  float speed = point ? point->local_scale().z : 0.0f;
  if (point) transform().set_position_and_rotation(point->position(), point->rotation());
  if (speed != 0) {
    SetGearUp();
    grounded = false;
    ai_state = AiState::Chase;
  } else {
    SetGearDown();
    grounded = true;
    transform().set_position(transform().position() + eng::Vec3::up() * GroundOffset.y);
    eng::Vec3 e = transform().euler_angles();
    transform().set_euler_angles({e.x + GroundOffset.x, e.y, e.z});
    ai_state = AiState::Takeoff;
  }
  if (eng::Rigidbody* rb = Body()) {
    rb->set_drag(0.15f);
    rb->set_angular_drag(0.05f);
    rb->set_velocity(transform().forward() * speed);
    rb->set_angular_velocity({});
  }
  revivals += 1;
}

void Airplane::ReEnable() {
  game_object().set_active(true);
  if (knots != 0)
    if (eng::Rigidbody* rb = Body()) rb->set_velocity(transform().forward() * (static_cast<float>(knots) / 1.94f));
  StartEngine();
  if (gearState == 1 || gearState == -1) SetGearUp();
  else SetGearDown();
}

void Airplane::HitByPlayer() {
  if (ai_state != AiState::GroundAttack) return;
  FlightRecord* gc = GCtrl.get();
  ai_state = AiState::Chase;
  enemy = gc && gc->player ? &gc->player->transform() : nullptr;
  evadeCount = 150;
}
