/*
 * Resolves hits for everything destructible and carries out the default destruction. Hit() applies
 * the damage, then handles the camera, the bar and the kill credit according to whether the player
 * is the shooter, the victim or neither, and finally calls the virtual Explode() if no hit points
 * remain. The flight record found in awake() leads to the player and the camera; without it the
 * damage still applies but that feedback is skipped.
 */
#include "game/combat/targets/target.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/record/camera_state.h"
#include "game/data/game_data.h"
#include "game/record/flight_record.h"

void Target::awake() { GCtrl = scene().find_object_of_type<FlightRecord>(true); }

Target* Target::PlayerTarget() const {
  FlightRecord* gc = GCtrl.get();
  return gc ? gc->player.target() : nullptr;
}

CameraState* Target::GameCamera() const {
  FlightRecord* gc = GCtrl.get();
  return gc ? gc->GameCam.get() : nullptr;
}

void Target::SetEnemyBar(float fraction) const {
  if (FlightRecord* gc = GCtrl.get()) gc->enemyHealth = fraction;
}

void Target::Hit(int strength, Target* host) {
  // Explode() sets isDead, so later hits on the wreck cannot credit a second kill.
  if (isDead || host == this) return;
  // Armour is a gate and not a reduction: with a threshold of 20, a hit of 20 does nothing and one
  // of 21 takes all 21.
  if (!isInvincible && threshold < strength) blood -= strength;
  FlightRecord* gc = GCtrl.get();
  if (type == TargetType::Player && gc) gc->InitBH(hitcount);

  Target* player = PlayerTarget();
  CameraState* cam = GameCamera();
  if (host && host == player) {
    HitByPlayer();
    // A template with no hit points would divide by zero; its bar simply shows empty.
    SetEnemyBar(fullblood != 0 ? static_cast<float>(blood) / static_cast<float>(fullblood) : 0.0f);
    if (cam) {
      // The count is read before it is renewed below. At 0 the view turns to this target afresh, a
      // hit above 200 takes it over at any positive count, and a weaker hit moves it only while
      // the count is under 3.
      float c = cam->TargetCamCount;
      if (c == 0) {
        cam->CamSet = false;
        cam->bomb = &transform();
      } else if (strength > 200 && c > 0) {
        cam->CamSet = true;
        cam->bomb = &transform();
      } else if (c < 3 && cam->bomb.get() != &transform()) {
        cam->bomb = &transform();
      }
    }
    if (blood <= 0) {
      if (cam) {
        cam->bomb = &transform();
        cam->TargetCamCount = 8;
      }
      if (type == TargetType::Aircraft && gc) gc->planeKills += 1;
      // A replay still adds to the flight's own planeKills above, but leaves the saved totals
      // alone.
      if (gc && !gc->launch.isReplay) {
        GAMESAVE& save = GameData::gameSave;
        if (type == TargetType::Aircraft) save.planeKills += 1;
        else if (type == TargetType::Ship) save.shipKills += 1;
        else if (type == TargetType::Vehicle) save.carKills += 1;
        else if (type == TargetType::Building) save.buildingKills += 1;
      }
    } else if (cam) {
      cam->TargetCamCount = 4;
    }
  } else if (player && this == player) {
    if (cam) {
      // When the player is the victim the view turns to the shooter, so a hit without a host just
      // renews the count.
      if (host) {
        float c = cam->TargetCamCount;
        if (c == 0) {
          cam->CamSet = false;
          cam->bomb = &host->transform();
        } else if (c < 2 && cam->bomb.get() != &host->transform()) {
          cam->bomb = &host->transform();
        }
      }
      cam->TargetCamCount = 4;
    }
  } else if (cam && cam->CameraMode == 0 && blood <= 0) {
    cam->CamSet = false;
    cam->bomb = &transform();
    cam->TargetCamCount = 4;
  }

  hitcount = hitcount >= 5 ? 0 : hitcount + 1;
  if (blood <= 0) {
    Explode();
    // The fatal hit is left out of hitsTaken and lastHitStrength; it shows up in explosions.
    return;
  }
  hitsTaken += 1;
  lastHitStrength = strength;
}

void Target::SpawnDestructionEffects() {
  eng::Vec3 at = transform().position();
  if (const eng::GameObject* s = smoke.get())
    thisExplosion = &scene().instantiate(*s, at, eng::Quat::identity(), &transform());
  // Spawned without a parent, so it does not go when the target is removed, unlike the smoke
  // above.
  if (const eng::GameObject* e = bigExp.get()) scene().instantiate(*e, at, eng::Quat::identity());
}

void Target::Explode() {
  blood = 0;
  isDead = true;
  explosions += 1;
  SpawnDestructionEffects();
  if (type == TargetType::Building) {
    if (eng::Transform* l = live.get()) l->game_object().set_active(false);
    if (auto* c = get_component<eng::Collider>()) c->set_enabled(false);
    if (eng::Transform* d = dead.get()) d->game_object().set_active(true);
  } else if (type == TargetType::Vehicle) {
    if (auto* c = get_component<eng::Collider>()) c->set_dynamic_friction(1);
    if (auto* rb = get_component<eng::Rigidbody>()) {
      rb->set_velocity(rb->velocity() + eng::Vec3{0, 8, 0});
      rb->set_angular_velocity(rb->angular_velocity() + transform().forward() * 2.0f);
    }
  }
  // The player's aircraft stays in the scene and leaves the enemy bar as it is.
  if (type != TargetType::Player) {
    SetEnemyBar(0);
    scene().destroy(&game_object(), 20);
  }
}
