/*
 * Keeps one offer manager alive across scenes and runs the form where presses fill a bar until a
 * rewarded video is requested. The manager asks the ad service for an offer on a timer, and shows
 * the form when its listener receives the box-opened message. On the form, each press adds a
 * random gain and releasing lets the bar drain; reaching a random threshold requests the video and
 * hides the form.
 */
#include "game/startup/box_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/storage/clock.h"
#include "engine/ui/button.h"
#include "game/platform/ad_service.h"
#include "game/platform/platform.h"
#include "game/startup/startup_line.h"

namespace {

BoxUiManager* gInstance = nullptr;

// 18 June 2024 19:00:00 UTC, in ticks since the start of year 1.
constexpr int64_t kTimeReachUnixSeconds = 1718737200;
constexpr int64_t kTimeReachTicks = eng::kUnixEpochTicks + kTimeReachUnixSeconds * eng::kTicksPerSecond;

constexpr float kButtonGrowTo = 1.3f, kBoxGrowTo = 1.5f, kScaleStep = 0.2f;
constexpr float kThresholdMin = 0.3f, kThresholdMax = 0.7f;
constexpr float kGainMin = 0.05f, kGainMax = 0.5f;

// Moves an object's uniform scale a share of the way toward a target.
void ScaleToward(eng::GameObject* go, float target) {
  // Each call takes one step of a fifth of the remaining distance, read from x and written to all
  // three axes. From 1.0 toward 1.3 the first call gives 1.06 and a second one 1.108.
  if (!go) return;
  const float s = go->transform().local_scale().x;
  const float next = s + (target - s) * kScaleStep;
  go->transform().set_local_scale({next, next, next});
}

}  // namespace

BoxUiManager* BoxUiManager::instance() { return gInstance; }

void BoxUiManager::declare_fields(eng::Fields<BoxUiManager>& f) {
  f.add("OpenboxForm", &BoxUiManager::OpenboxForm);
  f.add("proName", &BoxUiManager::proName);
  f.add("cName", &BoxUiManager::cName);
  f.add("Are", &BoxUiManager::Are);
  f.add("canShowAddThings", &BoxUiManager::canShowAddThings);
}

void BoxUiManager::awake() {
  // A later copy destroys its own object and returns before live_ is set. That flag keeps its
  // update() and on_destroy() idle, so it neither requests offers nor removes the first manager's
  // listener.
  if (gInstance && gInstance != this) {
    scene().destroy(&game_object());
    return;
  }
  gInstance = this;
  live_ = true;
  scene().dont_destroy_on_load(game_object());
  // The overlay's labels in the chosen language, whichever scene the box first comes in.
  FillStartupLines(game_object().get_components_in_children<StartupLine>(true));
  b_timeReach = eng::utc_clock().now_ticks() > kTimeReachTicks;
  Platform::Ads().SetBoxListener([this](const std::string& message) { OnMessage(message); });
}

void BoxUiManager::on_destroy() {
  if (!live_) return;
  // The listener captures this, so it has to be removed before the manager is gone.
  Platform::Ads().SetBoxListener(nullptr);
  if (gInstance == this) gInstance = nullptr;
}

void BoxUiManager::update() {
  if (!live_) return;
  elapsed_ += scene().time().unscaled_frame_delta;
  if (elapsed_ < nextOffer_) return;
  // Advancing from the planned time, not from elapsed_, keeps a late frame from shifting later
  // offers. After a very long frame the missed offers are requested one per update.
  nextOffer_ += kOfferPeriod;
  Platform::Ads().ShowBoxOffer();
}

void BoxUiManager::OnMessage(const std::string& message) {
  if (message != kBoxOpenedMessage) {
    eng::log_info("offer box: message \"{}\" ignored", message);
    return;
  }
  if (eng::GameObject* form = OpenboxForm.get()) form->set_active(true);
}

void OpenBoxFormSrc::declare_fields(eng::Fields<OpenBoxFormSrc>& f) {
  f.add("btnOpen", &OpenBoxFormSrc::btnOpen);
  f.add("bar2", &OpenBoxFormSrc::bar2);
  f.add("boxImg", &OpenBoxFormSrc::boxImg);
}

void OpenBoxFormSrc::awake() {
  eng::Button* button = btnOpen ? btnOpen->get_component<eng::Button>() : nullptr;
  if (!button) {
    eng::log_warn("OpenBoxFormSrc on \"{}\": btnOpen has no Button; the box cannot be opened", game_object().name);
    return;
  }
  button->on_press.add_listener([this] { Press(); });
  button->on_release.add_listener([this] { Release(); });
}

// Runs each time the form is shown, so every round starts with an empty bar and newly drawn
// values. With isUp false, nothing drains before the first release.
void OpenBoxFormSrc::on_enable() {
  if (eng::Image* bar = bar2.get()) {
    bar->type = eng::ImageType::Filled;
    bar->fill_method = eng::FillMethod::Horizontal;
    bar->fill_amount = 0;
  }
  AdCanShowFill = eng::random().range(kThresholdMin, kThresholdMax);
  randomFill = eng::random().range(kGainMin, kGainMax);
  isUp = false;
}

void OpenBoxFormSrc::start() {
  Platform::Ads().RegisterHandler(key_SetPlay, [](const std::string&) {});
}

float OpenBoxFormSrc::Fill() const { return bar2 ? bar2->fill_amount : 0; }

void OpenBoxFormSrc::Press() {
  ScaleToward(btnOpen.get(), kButtonGrowTo);
  ScaleToward(boxImg.get(), kBoxGrowTo);
  isUp = false;
  eng::Image* bar = bar2.get();
  if (!bar) return;
  // With a gain of 0.2 and a threshold of 0.5, three presses without draining between them give
  // 0.2, 0.4 and 0.6, and the third requests the video. The threshold is drawn from 0.3 to 0.7, so
  // the clamp at 1 cannot keep the bar from reaching it.
  bar->fill_amount = std::clamp(bar->fill_amount + randomFill, 0.0f, 1.0f);
  if (bar->fill_amount >= AdCanShowFill) {
    Platform::Ads().ShowRewardedVideo(key_SetPlay);
    game_object().set_active(false);
  }
}

void OpenBoxFormSrc::Release() {
  ScaleToward(btnOpen.get(), 1);
  ScaleToward(boxImg.get(), 1);
  isUp = true;
}

void OpenBoxFormSrc::update() {
  // The bar drains only between a release and the next press; holding the button keeps its level.
  if (!isUp) return;
  if (eng::Image* bar = bar2.get())
    bar->fill_amount = std::max(0.0f, bar->fill_amount - kDrainPerSecond * scene().time().unscaled_frame_delta);
}
