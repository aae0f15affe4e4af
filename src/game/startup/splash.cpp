/*
 * Runs the splash scene on a frame counter. Once start has set the picture and the overlay, update
 * compares splash_count with fixed frames to begin the fade, load the menu and hand over to it.
 * Both end in StepFade, which alone writes the overlay's alpha.
 */
#include "game/startup/splash.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/kv_store.h"
#include "game/mission/launch_keys.h"
#include "game/platform/ad_service.h"
#include "game/platform/platform.h"

namespace {
constexpr int kOpaque = 60;
constexpr int kFadeOutStep = -2;
}  // namespace

void Splash::declare_fields(eng::Fields<Splash>& f) {
  f.add("splash", &Splash::splash);
  f.add("splashPics", &Splash::splashPics).doc("title pictures under pictures/, one per launch in turn");
  f.add("fadeImage", &Splash::fadeImage);
  f.add("menuScene", &Splash::menuScene);
  f.add("prepareAt", &Splash::prepareAt).range(0, kMenuAt).doc("frame the menu starts loading behind the picture");
}

void Splash::start() {
  eng::KeyValueStore& store = eng::key_value_store();
  const int count = static_cast<int>(splashPics.size());
  if (store.has(kSplashKey)) {
    const bool isInt = store.kind_of(kSplashKey) == eng::KeyValueStore::Kind::Int;
    const int stored = isInt ? store.get_int(kSplashKey) : -1;
    // With no pictures, an index from 0 up is accepted, since splash_i then selects nothing. A
    // value of another type arrives as -1 and is warned about.
    if (stored >= 0 && (stored < count || count == 0)) splash_i = stored;
    else eng::log_warn("key \"{}\" holds no picture of the {} there are; the first one shows", kSplashKey, count);
  }
  if (eng::Image* image = splash.get()) {
    if (count > 0) image->sprite = LoadPicture(splashPics[static_cast<size_t>(splash_i)]);
    else image->sprite = PicturePlaceholder();
  }
  // With 3 pictures, index 2 stores (2 + 1) % 3 = 0. The count test avoids a remainder by zero.
  const int next = count > 0 ? (splash_i + 1) % count : 0;
  if (!store.set_int(kSplashKey, next)) eng::log_warn("the next title picture could not be stored");
  fadeDir = 0;
  fadeCount = kOpaque;
  StepFade();
}

void Splash::update() {
  if (splash_count == kFadeOutAt) {
    fadeDir = kFadeOutStep;
    fadeCount = kOpaque;
  }
  if (splash_count == prepareAt && !load_) {
    load_ = scene().load_scene_async(menuScene);
    load_->allow_activation = false;
  }
  if (splash_count == kMenuAt) {
    eng::key_value_store().set_int(LaunchKeyName::MenuID, 0);
    // A load that failed or never began falls back to loading the menu directly.
    if (load_ && !load_->failed) load_->allow_activation = true;
    else scene().load_scene(menuScene);
    Platform::Ads().ShowBoxOffer();
  }
  splash_count += 1;
  StepFade();
}

void Splash::StepFade() {
  if (fadeDir != 0) {
    fadeCount += fadeDir;
    // The step set at frame 60 is applied in the same update, so fadeCount is 58 at once and 0 at
    // frame 89, where the fade stops.
    if ((fadeDir < 0 && fadeCount <= 0) || (fadeDir > 0 && fadeCount >= kOpaque)) fadeDir = 0;
  }
  eng::Image* overlay = fadeImage.get();
  if (!overlay) return;
  const float alpha = std::clamp(static_cast<float>(fadeCount) / kOpaque, 0.0f, 1.0f);
  overlay->color.a = alpha;
  overlay->game_object().set_active(alpha > 0);
}
