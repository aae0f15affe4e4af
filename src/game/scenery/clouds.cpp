/*
 * Both components look up the scene's main camera at start and keep trying each frame until there
 * is one. Cloud then gives a single camera-facing rotation to all its puffs, and CloudPlane turns
 * the height difference into the alpha of its own material's tint.
 */
#include "game/scenery/clouds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/scenery/camera_facing.h"

namespace {
constexpr float kFadePerMetre = 0.0006f;  // the height difference's weight
constexpr float kFadeStart = 0.1f;        // below this weighted difference the layer is not drawn
constexpr float kFadeFull = 0.35f;        // from here on it has its full strength

eng::Transform* SceneCamera(const eng::Scene& scene) {
  eng::Camera* c = eng::Camera::main(scene);
  return c ? &c->transform() : nullptr;
}
}  // namespace

void Cloud::declare_fields(eng::Fields<Cloud>& f) { f.add("cloud", &Cloud::cloud); }

void Cloud::start() {
  // Must be settled before update, which does nothing without a parent.
  if (!cloud) cloud = &transform();
  GameCam = SceneCamera(scene());
}

void Cloud::update() {
  if (!GameCam) GameCam = SceneCamera(scene());  // a camera made after the clouds
  const eng::Transform* cam = GameCam.get();
  eng::Transform* parent = cloud.get();
  if (!cam || !parent) return;
  toQ = FacingCamera(*cam);
  for (eng::Transform* puff : parent->children()) puff->set_rotation(toQ);
}

void CloudPlane::declare_fields(eng::Fields<CloudPlane>& f) {
  f.add("cloudMat", &CloudPlane::cloudMat).doc("the layer's material; its tint's alpha is the strength");
  f.add("cloudColor", &CloudPlane::cloudColor).doc("the layer's tint; its alpha follows the strength");
}

float CloudPlane::Strength(float heightDifference) {
  // The sign is dropped, so above and below fade alike. At 100 m the weighted difference is 0.06
  // and the layer is hidden; at 300 m it is 0.18, giving 0.08; from about 584 m it is held at
  // 0.35, giving 0.25.
  float d = std::fabs(heightDifference) * kFadePerMetre;
  if (d < kFadeStart) return 0;
  return std::min(d, kFadeFull) - kFadeStart;
}

void CloudPlane::start() {
  target = SceneCamera(scene());
  // Its own copy, so that two layers made from one description fade apart.
  eng::Renderer* r = game_object().get_component<eng::Renderer>();
  // A material set in content wins over the renderer's. With neither, cloudMat stays null and
  // update only works out the strength.
  std::shared_ptr<eng::Material> from = cloudMat ? cloudMat : (r ? r->shared_material() : nullptr);
  cloudMat = from ? std::make_shared<eng::Material>(*from) : nullptr;
  if (r && cloudMat) r->set_shared_material(cloudMat);
}

void CloudPlane::update() {
  if (!target) target = SceneCamera(scene());
  const eng::Transform* cam = target.get();
  if (!cam) return;
  cloudStrenth = Strength(cam->position().y - transform().position().y);
  // Only the alpha is replaced; red, green and blue stay as content set them.
  cloudColor.a = cloudStrenth;
  if (eng::Material* m = cloudMat.get()) m->set_color("_TintColor", cloudColor);
}
