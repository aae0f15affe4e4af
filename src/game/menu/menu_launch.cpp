// The hangar's start button and the replay of the last flight: the start rules pay the fuel and
// count the start (or refuse with the dialog that says why), the launch keys and "Mission.dat"
// are written, and the launch fade loads the flight. The replay reads "Mission.dat" back and
// launches it with "Replay" 1, only while the stored replay is that flight's own.
#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/data/flight_start.h"
#include "game/data/game_data.h"
#include "game/data/replay_pair.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/mission/replay_launch.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

void MenuControl::Refuse(int titleLine, const std::string& text, int dialogSet) {
  PlaySound(MenuSound::Refuse);
  SetText(dialogTitle.get(), Line(titleLine));
  SetText(dialogDesc.get(), text);
  Show(dialog.get(), true);
  DialogButton(dialogSet);
}

bool MenuControl::Purchased(Purchase result) {
  switch (result) {
    case Purchase::Done: return true;
    case Purchase::NoFunds: Refuse(MenuLine::FundsTitle, Line(MenuLine::FundsText), DialogSet::NoFunds); return false;
    case Purchase::NoGold: Refuse(MenuLine::GoldTitle, Line(MenuLine::GoldText), DialogSet::NoGold); return false;
    case Purchase::NotOffered: return false;  // nothing to sell in this state: the press does nothing
  }
  return false;
}

void MenuControl::ButtonStart() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
  MissionFile choice;
  choice.gameMode = gameMode;
  choice.mapID = mapID;
  choice.skyID = skyID;
  choice.planeID = planeID;
  choice.missionID = missionID;
  const FlightStart start = StartFlight(GameData::gameSave, choice);
  switch (start.refusal) {
    case StartRefusal::None: break;
    case StartRefusal::LowPerformance: Refuse(MenuLine::PVTitle, Line(MenuLine::PVText), DialogSet::OK); return;
    case StartRefusal::NoFuel:
      Refuse(MenuLine::FuelTitle,
             Line(MenuLine::FuelCostBefore) + widgets::FormatCount(start.fuelCost) + Line(MenuLine::FuelCostAfter),
             DialogSet::Fuel);
      return;
    case StartRefusal::NotOwned:
    case StartRefusal::NoSuchFlight:
      PlaySound(MenuSound::Refuse);
      eng::log_error("the menu cannot start mode {} mission {} in plane {}: {}", gameMode,
                     gameMode >= 0 && gameMode < 3 ? missionID[static_cast<size_t>(gameMode)] : -1, planeID,
                     start.refusal == StartRefusal::NotOwned ? "the plane is not in the hangar" : "the tables have no such flight");
      return;
  }
  PlaySound(MenuSound::Click);
  WriteStartKeys(eng::key_value_store(), start);
  playerSpec = start.launch.playerSpec;
  SaveMission(start.launch);
  GameData::SaveGame();
  StartLaunchFade();
  if (eng::Image* overlay = fadeImage.get()) overlay->game_object().set_active(true);
}

void MenuControl::SaveMission(const MissionFile& launch) {
  const std::filesystem::path& folder = Platform::Shell().dataFolder;
  if (folder.empty()) return;  // a run without a data folder keeps no replays
  // The replay on disk is of an earlier flight from now on, whatever happens to this one.
  MarkReplayUnpaired(eng::key_value_store());
  if (std::string error = WriteMissionFile(folder / kMissionFileName, launch); !error.empty())
    eng::log_warn("the launch is not kept for a replay: {}", error);
  Show(buttonReplay.get(), false);
}

bool MenuControl::ReplayOffered() const {
  const std::filesystem::path& folder = Platform::Shell().dataFolder;
  if (folder.empty()) return false;
  const StoredReplay stored = FindStoredReplay(eng::key_value_store(), folder);
  return stored.error.empty() && stored.launchFile;
}

void MenuControl::LoadMission() {
  const std::filesystem::path& folder = Platform::Shell().dataFolder;
  if (folder.empty()) {
    eng::log_warn("replay: the game has no data folder to read a replay from");
    return;
  }
  if (std::string error = WriteReplayKeys(eng::key_value_store(), folder, true); !error.empty()) {
    eng::log_warn("replay: not started: {}", error);
    PlaySound(MenuSound::Refuse);
    Show(buttonReplay.get(), false);
    return;
  }
  PlaySound(MenuSound::Click);
  StartLaunchFade();
  if (eng::Image* overlay = fadeImage.get()) overlay->game_object().set_active(true);
}
