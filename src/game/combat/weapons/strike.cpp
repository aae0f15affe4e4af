/*
 * Links a weapon to the rest of the scene: a contact's collider is resolved to a Target, effects
 * are spawned from optional templates, and the camera state held by the flight record is pointed
 * at a released weapon.
 */
#include "game/combat/weapons/strike.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/combat/targets/target.h"
#include "game/record/flight_record.h"

namespace {
constexpr float kDropFollowSeconds = 8;
}  // namespace

Target* TargetOfContact(const eng::Collider& collider) {
  eng::GameObject& touched = collider.game_object();
  if (Target* t = touched.get_component<Target>()) return t;
  eng::Transform* parent = touched.transform().parent();
  return parent ? parent->game_object().get_component<Target>() : nullptr;
}

eng::GameObject* SpawnEffect(eng::Scene& scene, const eng::GameObject* effect, eng::Vec3 at, float seconds) {
  if (!effect) return nullptr;
  eng::GameObject& fx = scene.instantiate(*effect, at, eng::Quat::identity());
  // With zero or a negative time no removal is scheduled, so the effect stays until something else
  // destroys it.
  if (seconds > 0) scene.destroy(&fx, seconds);
  return &fx;
}

void FollowDrop(const Target* releasedBy, eng::Transform& weapon) {
  if (!releasedBy) return;
  FlightRecord* gc = releasedBy->GCtrl.get();
  if (!gc || !gc->player.is(releasedBy)) return;
  CameraState* cam = gc->GameCam.get();
  if (!cam) return;
  cam->bomb = &weapon;
  cam->CamSet = false;
  cam->TargetCamCount = kDropFollowSeconds;
}
