#pragma once
// The launch keys: what the menu hands the "Mission" scene through the key-value store, and
// the few keys the mission scene hands back. kLaunchKeys is the one list of them.
#include <span>
#include <vector>

#include "engine/storage/kv_store.h"

#include "game/record/launch_params.h"


namespace LaunchKeyName {
inline constexpr char GameMode[] = "GameMode";
inline constexpr char MissionID0[] = "MissionID0";
inline constexpr char MissionID1[] = "MissionID1";
inline constexpr char MissionID2[] = "MissionID2";
inline constexpr char MapID[] = "MapID";
inline constexpr char SkyID[] = "SkyID";
inline constexpr char PlaneID[] = "PlaneID";
inline constexpr char PlayerSpec0[] = "playerSpec0";
inline constexpr char PlayerSpec1[] = "playerSpec1";
inline constexpr char PlayerSpec2[] = "playerSpec2";
inline constexpr char PlayerSpec3[] = "playerSpec3";
inline constexpr char ControlMode[] = "ControlMode";
inline constexpr char InvertY[] = "InvertY";
inline constexpr char CalibX[] = "CalibX";
inline constexpr char CalibY[] = "CalibY";
inline constexpr char Replay[] = "Replay";
inline constexpr char VolumeMusic[] = "volume_music";
inline constexpr char IGM[] = "IGM";
inline constexpr char RPM[] = "RPM";
inline constexpr char MenuID[] = "MenuID";
inline constexpr char MissionPassed[] = "MissionPassed";
inline constexpr char SecWeapon[] = "SecWeapon";
}  // namespace LaunchKeyName

// Who stores a key, and when; a group is written together.
enum class LaunchKeyGroup {
  Flight,       // the menu, when it launches a flight or a replay
  Campaign,     // the menu, when it launches a campaign mission
  Settings,     // the menu, when the settings screen is left
  Control,      // the menu, at every start of the menu scene
  Calibration,  // the mission scene's calibrate button
  Return,       // the mission scene, when it returns to the menu
  Passed,       // the mission scene, on the first completion of a campaign mission
};

enum class WhenAbsent {
  Keep,      // the field keeps its value
  Default,   // the field takes the key's default
  NotRead,   // the mission scene does not read the key
};

// One launch key. Its kind in the store is int when intField is set, float otherwise.
struct LaunchKey {
  const char* name;
  LaunchKeyGroup group;
  WhenAbsent whenAbsent;
  float defaultValue;                   // Default: the value taken; Keep: the scene's own value
  int& (*intField)(LaunchParams&);      // set for int keys
  float& (*floatField)(LaunchParams&);  // set for float keys
};

std::span<const LaunchKey> LaunchKeys();

// What the mission scene reads when its controller is created. A key of the wrong kind counts
// as absent (with a warning). "CalibY" is read only together with "CalibX".
void ReadLaunchKeys(const eng::KeyValueStore& store, LaunchParams& params);

// The keys of one group with their values from params, for one transaction.
std::vector<eng::KeyValueStore::Entry> LaunchKeyEntries(const LaunchParams& params, LaunchKeyGroup group);
// Stores every key of one group from params, all or none; false when the store did not take them.
bool WriteLaunchKeys(eng::KeyValueStore& store, const LaunchParams& params, LaunchKeyGroup group);

