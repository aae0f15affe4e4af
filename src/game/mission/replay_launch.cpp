/*
 * Carries a flight's launch choices between MissionFile, LaunchParams and the key store. Both
 * writers fill fresh parameters through ApplyMission, set the replay flag and hand them to
 * WriteLaunchKeys. A replay is looked up and checked before its first key is written.
 */
#include "game/mission/replay_launch.h"

#include "engine/storage/kv_store.h"
#include "game/data/replay_pair.h"
#include "game/mission/launch_keys.h"

MissionFile MissionOf(const LaunchParams& p) {
  MissionFile m;
  m.gameMode = p.gameMode;
  m.mapID = p.mapID;
  m.skyID = p.skyID;
  m.planeID = p.playerID;
  for (size_t c = 0; c < 3; ++c) m.missionID[c] = p.missionID[c];
  m.playerSpec = p.playerSpec;
  return m;
}

// Mirrors MissionOf, so a field added to one belongs in the other. The replay flag and secondary
// weapon are not part of a MissionFile and keep their values.
void ApplyMission(const MissionFile& m, LaunchParams& p) {
  p.gameMode = m.gameMode;
  p.mapID = m.mapID;
  p.skyID = m.skyID;
  p.playerID = m.planeID;
  for (size_t c = 0; c < 3; ++c) p.missionID[c] = m.missionID[c];
  p.playerSpec = m.playerSpec;
}

void WriteStartKeys(eng::KeyValueStore& store, const FlightStart& start) {
  LaunchParams p;
  ApplyMission(start.launch, p);
  p.isReplay = 0;
  p.secWeapon = start.secWeapon;
  WriteLaunchKeys(store, p, LaunchKeyGroup::Flight);
  if (start.campaign) WriteLaunchKeys(store, p, LaunchKeyGroup::Campaign);
}

std::string WriteReplayKeys(eng::KeyValueStore& store, const std::filesystem::path& folder, bool launchFileNeeded) {
  const StoredReplay stored = FindStoredReplay(store, folder);
  if (!stored.error.empty()) return stored.error;
  if (!stored.launchFile) {
    // Without a launch file only the replay flag is stored.
    if (launchFileNeeded) return "no " + std::string(kMissionFileName) + " in " + folder.string();
    return store.set_int(LaunchKeyName::Replay, 1) ? std::string() : "cannot store the replay's launch key";
  }
  LaunchParams p;
  ApplyMission(stored.launch, p);
  p.isReplay = 1;
  WriteLaunchKeys(store, p, LaunchKeyGroup::Flight);
  return {};
}
