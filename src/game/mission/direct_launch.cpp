#include "game/mission/direct_launch.h"

#include <fmt/format.h>

#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"

std::string MakeLaunchParams(const DirectLaunch& d, LaunchParams& p) {
  const int planes = static_cast<int>(GameData::planeData.size());
  if (d.plane < 0 || d.plane >= planes) return fmt::format("plane {} does not exist (planes 0 to {})", d.plane, planes - 1);
  const bool campaign = d.mode >= 0 && d.mode < static_cast<int>(GameData::campaignData.size());
  if (!campaign && d.mode != 10 && d.mode != 20)
    return fmt::format("game mode {} does not exist (0 to {} campaign, 10 survival, 20 free flight)", d.mode,
                       GameData::campaignData.size() - 1);
  if (d.mission < 0) return fmt::format("mission {} does not exist", d.mission);
  if (campaign) {
    const size_t missions = GameData::campaignData[static_cast<size_t>(d.mode)].missionData.size();
    if (static_cast<size_t>(d.mission) >= missions)
      return fmt::format("mission {} does not exist (campaign {} has missions 0 to {})", d.mission, d.mode, missions - 1);
  }
  if (d.map < 0) return fmt::format("map {} does not exist", d.map);
  if (d.sky < 0) return fmt::format("sky {} does not exist", d.sky);
  p.gameMode = d.mode;
  if (campaign) {
    p.missionID[d.mode] = d.mission;
    p.secWeapon = GameData::campaignData[static_cast<size_t>(d.mode)].missionData[static_cast<size_t>(d.mission)].sec_weapon;
  }
  p.mapID = d.map;
  p.skyID = d.sky;
  p.playerID = d.plane;
  const auto& saves = GameData::gameSave.planeSave;
  for (int i = 0; i < 4; ++i) {
    int stage = 0;
    if (d.plane < static_cast<int>(saves.size())) {
      const auto& stages = saves[static_cast<size_t>(d.plane)].upgradeStage;
      if (i < static_cast<int>(stages.size())) stage = stages[static_cast<size_t>(i)];
    }
    p.playerSpec[i] = GameData::Figure(d.plane, i, stage);
  }
  p.isReplay = 0;
  return {};
}

std::string WriteDirectLaunch(eng::KeyValueStore& store, const DirectLaunch& d) {
  LaunchParams p;
  // Missions of the other campaigns keep what the store says.
  ReadLaunchKeys(store, p);
  if (std::string error = MakeLaunchParams(d, p); !error.empty()) return error;
  // One transaction: a flight never starts from half of its keys and half of the last one's.
  std::vector<eng::KeyValueStore::Entry> keys = LaunchKeyEntries(p, LaunchKeyGroup::Flight);
  if (d.mode >= 0 && d.mode < static_cast<int>(GameData::campaignData.size())) {
    std::vector<eng::KeyValueStore::Entry> campaign = LaunchKeyEntries(p, LaunchKeyGroup::Campaign);
    keys.insert(keys.end(), campaign.begin(), campaign.end());
  }
  if (!store.set_all(keys))
    return fmt::format("the launch keys could not be stored ({}); nothing was started", store.last_error());
  return {};
}
