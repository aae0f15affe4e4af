/*
 * Checks a requested flight against the game tables, fills the launch values and stores them as
 * the keys a flight starts from. WriteDirectLaunch first reads the stored keys into the values,
 * lets MakeLaunchParams overwrite what the request decides, then writes the result in one go. For
 * an offered plane, StagesForValue finds the upgrade stages, and the figures come from those
 * instead of the save record. Errors travel back as text, with an empty string meaning success.
 */
#include "game/mission/direct_launch.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/storage/kv_store.h"
#include "game/data/flight_start.h"
#include "game/data/game_data.h"

namespace {
constexpr int kTopStage = 5;
// A value computed in single precision may fall a hair short of the one it should equal.
constexpr float kValueSlack = 1e-3f;
}  // namespace

// Raises one figure by one stage at a time, going round the four, and stops at the first total
// that reaches pv. If six raises are needed, the stages end as {2, 2, 1, 1}; if none are, they
// stay at zero. With the slack, a computed 79.9995 is accepted for a pv of 80.
std::string StagesForValue(int plane, float pv, std::array<int, 4>& stages) {
  stages = {0, 0, 0, 0};
  for (size_t next = 0; GameData::PerformanceValue(plane, stages) + kValueSlack < pv; next = (next + 1) % stages.size()) {
    // Since the raises go round evenly, the first figure found at the top means all four are
    // there, after 20 raises, so no other spread is left to try.
    if (stages[next] == kTopStage) {
      return fmt::format("plane {} cannot reach the mission's performance value {} (at most {} with every figure at stage {})",
                         plane, pv, GameData::PerformanceValue(plane, std::array<int, 4>{kTopStage, kTopStage, kTopStage, kTopStage}),
                         kTopStage);
    }
    stages[next] += 1;
  }
  return {};
}

// Every check comes before the first write to p, so a refused request leaves p as it was. The work
// is done on a copy of the request because FirstPlane replaces its plane.
std::string MakeLaunchParams(const DirectLaunch& given, LaunchParams& p) {
  DirectLaunch d = given;
  const int planes = static_cast<int>(GameData::planeData.size());
  const bool campaign = d.mode >= 0 && d.mode < static_cast<int>(GameData::campaignData.size());
  std::array<int, 4> offeredStages{};
  if (d.offered != DirectLaunch::Offered::No) {
    if (!campaign) return fmt::format("--offered-plane flies a campaign mission, and game mode {} is not a campaign", d.mode);
    const auto& missions = GameData::campaignData[static_cast<size_t>(d.mode)].missionData;
    // The negative test must come first: cast to size_t, -1 would turn into a huge index.
    if (d.mission < 0 || static_cast<size_t>(d.mission) >= missions.size())
      return fmt::format("mission {} does not exist (campaign {} has missions 0 to {})", d.mission, d.mode, missions.size() - 1);
    const MISSIONDATA& m = missions[static_cast<size_t>(d.mission)];
    if (m.hangerPlanes.empty()) return fmt::format("mission {} of campaign {} offers no plane", d.mission, d.mode);
    if (d.offered == DirectLaunch::Offered::FirstPlane) {
      d.plane = m.hangerPlanes.front();
    } else if (std::find(m.hangerPlanes.begin(), m.hangerPlanes.end(), d.plane) == m.hangerPlanes.end()) {
      return fmt::format("mission {} of campaign {} does not offer plane {} (it offers {})", d.mission, d.mode, d.plane,
                         fmt::join(m.hangerPlanes, ", "));
    }
    if (std::string error = StagesForValue(d.plane, m.PV, offeredStages); !error.empty()) return error;
  }
  if (d.plane < 0 || d.plane >= planes) return fmt::format("plane {} does not exist (planes 0 to {})", d.plane, planes - 1);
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
    // Only this campaign's entry changes. Outside a campaign, missionID and secWeapon keep what
    // the caller put in p.
    p.missionID[d.mode] = d.mission;
    p.secWeapon = GameData::campaignData[static_cast<size_t>(d.mode)].missionData[static_cast<size_t>(d.mission)].sec_weapon;
  }
  p.mapID = d.map;
  p.skyID = d.sky;
  p.playerID = d.plane;
  if (d.offered != DirectLaunch::Offered::No) {
    for (size_t i = 0; i < 4; ++i) p.playerSpec[i] = GameData::Figure(d.plane, static_cast<int>(i), offeredStages[i]);
  } else {
    p.playerSpec = PlayerFigures(GameData::gameSave, d.plane);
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
  // The campaign keys join the same list only for a campaign flight, so survival and free flight
  // leave the stored ones untouched.
  if (d.mode >= 0 && d.mode < static_cast<int>(GameData::campaignData.size())) {
    std::vector<eng::KeyValueStore::Entry> campaign = LaunchKeyEntries(p, LaunchKeyGroup::Campaign);
    keys.insert(keys.end(), campaign.begin(), campaign.end());
  }
  if (!store.set_all(keys))
    return fmt::format("the launch keys could not be stored ({}); nothing was started", store.last_error());
  return {};
}
