// The game service's and the social page's buttons, the request to rate, and the cloud: a save
// or a load goes to the host, the buttons wait until its status comes back (CloudButtons).
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/game_service.h"
#include "game/platform/host_bridge.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {

constexpr char kStorePage[] = "https://propwash.example/store";
constexpr char kSocialPage[] = "https://propwash.example/community";

}  // namespace

void MenuControl::ButtonRate() {
  PlaySound(MenuSound::Click);
  Platform::OpenAddress(kStorePage);
  Show(dialog.get(), false);
  if (menuID == MenuScreen::Missions && rewardState > 3) rewardCount = 31;
}

void MenuControl::ButtonFacebook() {
  PlaySound(MenuSound::Click);
  Platform::OpenAddress(kSocialPage);
}

void MenuControl::ButtonCloudSave() {
  PlaySound(MenuSound::Click);
  if (!Platform::Games().IsSignedIn()) return;
  for (auto& button : buttonCloud)
    if (button) button->set_interactable(false);
  SetText(textCloud.get(), Line(MenuLine::CloudBusy));
  if (JSInterface* bridge = jsInterface.get()) bridge->jsSaveGame();
}

void MenuControl::ButtonCloudLoad() {
  PlaySound(MenuSound::Click);
  if (!Platform::Games().IsSignedIn()) return;
  for (auto& button : buttonCloud)
    if (button) button->set_interactable(false);
  SetText(textCloud.get(), Line(MenuLine::CloudBusy));
  if (JSInterface* bridge = jsInterface.get()) bridge->jsLoadGame();
}

void MenuControl::ButtonCloudSaveUI() {
  PlaySound(MenuSound::Click);
  if (JSInterface* bridge = jsInterface.get()) bridge->jsCloudSaveUI();
}

void MenuControl::CloudButtons(int state) {
  for (auto& button : buttonCloud)
    if (button) button->set_interactable(true);
  const int line = state == CloudStatus::Saved           ? MenuLine::CloudSaved
                   : state == CloudStatus::Loaded        ? MenuLine::CloudLoaded
                   : state == CloudStatus::NothingStored ? MenuLine::CloudNoSave
                   : state == CloudStatus::Failed        ? MenuLine::CloudFailed
                                                         : -1;
  if (line >= 0) SetText(textCloud.get(), Line(line));
  // A loaded record shows at once: the counters and the settings' screen read it again.
  if (state == CloudStatus::Loaded) ShowBalances();
}
