// The four ways out of a flight: finish and abort go back to the menu, replay and retry load
// the mission scene again. Each adds the distance flown to the statistics, saves, reports the
// achievements and then loads the next scene.
#include <filesystem>

#include "engine/content/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/replay_pair.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_choice.h"
#include "game/mission/mission_widgets.h"
#include "game/mission/replay_launch.h"
#include "game/platform/ad_service.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {

constexpr char kMenuScene[] = "MainMenu";
constexpr char kMissionScene[] = "Mission";

bool SceneExists(const std::string& name) {
  const eng::AssetLibrary* library = eng::asset_library();
  if (!library) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(library->root() / "scenes" / (name + ".json"), ec);
}

// The menu page to reopen: the campaign's mission list, the survival or the free-flight page.
int MenuPage(int gameMode) {
  if (gameMode == kSurvivalMode) return 2;
  if (gameMode == kFreeFlightMode) return 3;
  return 10;
}

}  // namespace

void GameControl::HideBanner() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsHideBanner();
}

void GameControl::ShowInterstitial() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
}

void GameControl::CoverWithFade() {
  eng::Image* overlay = fadeImage.get();
  if (!overlay) return;
  overlay->game_object().set_active(true);
  overlay->color.a = 1;
}

void GameControl::AddFlightDistance() {
  if (!launch.isReplay) GameData::gameSave.totalDistance += distance / 30000.0;
  distance = 0;
  SaveRecord();
}

void GameControl::LeaveToMenu() {
  if (SceneExists(kMenuScene)) {
    scene().load_scene(kMenuScene);
    return;
  }
  // Launched without the menu: leaving the flight ends the run.
  eng::log_info("leaving the flight; there is no \"{}\" scene, so the run ends", kMenuScene);
  Platform::RequestQuit();
}

void GameControl::LeaveRefusedFlight() {
  if (SceneExists(kMenuScene)) {
    eng::key_value_store().set_int(LaunchKeyName::MenuID, MenuPage(launch.gameMode));
    scene().load_scene(kMenuScene);
    return;
  }
  Platform::RequestQuit();
}

void GameControl::LeaveFlight() {
  CoverWithFade();
  HideBanner();
  ShowInterstitial();
  AddFlightDistance();
  AchievementLeaderboard();
}

void GameControl::UIFinish() {
  eng::key_value_store().set_int(LaunchKeyName::Replay, 0);
  eng::key_value_store().set_int(LaunchKeyName::MenuID, MenuPage(launch.gameMode));
  LeaveFlight();
  LeaveToMenu();
}

void GameControl::UIReplay() {
  if (!launch.isReplay) {
    // Without the files the replay would show an older flight: stay on the result panel and say so.
    replayNotSaved = !SaveFlightReplay().empty();
    if (replayNotSaved) {
      ShowSaveNotice();
      return;
    }
  }
  eng::key_value_store().set_int(LaunchKeyName::Replay, 1);
  LeaveFlight();
  scene().load_scene(kMissionScene);
}

std::string GameControl::SaveFlightReplay() {
  Airplane* p = player.get();
  if (!p) return "no player aircraft";
  if (std::string error = p->SaveReplay(); !error.empty()) return error;
  if (std::string error = PairReplayWithLaunch(eng::key_value_store(), replayFile.parent_path(), MissionOf(launch));
      !error.empty()) {
    eng::log_warn("replay: the flight's launch is not saved beside it: {}", error);
    return error;
  }
  return {};
}

void GameControl::UIRetry() {
  Tools::BlackCustomAd();
  GAMESAVE& save = GameData::gameSave;
  if (save.fuel < fuelcost) {
    SetText(dialogTitle.get(), gameText.Dynamic(MissionLine::FuelTitle));
    SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelCostBefore) + widgets::FormatCount(fuelcost) +
                                  gameText.Dynamic(MissionLine::FuelCostAfter));
    HideBanner();
    UpdateTime();
    Show(dialog.get(), true);
    Show(panelTop.get(), true);
    DialogButton(4);
    return;
  }
  save.fuel -= fuelcost;
  scene().time().time_scale = 1;
  eng::key_value_store().set_int(LaunchKeyName::Replay, 0);
  LeaveFlight();
  scene().load_scene(kMissionScene);
}

void GameControl::AbortGame() {
  Tools::BlackCustomAd();
  scene().time().time_scale = 1;
  eng::key_value_store().set_int(LaunchKeyName::MenuID, MenuPage(launch.gameMode));
  LeaveFlight();
  LeaveToMenu();
}
