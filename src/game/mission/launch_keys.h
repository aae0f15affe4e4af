#pragma once
// The launch keys: what the menu hands the "Mission" scene through the key-value store, and
// the few keys the mission scene hands back. kLaunchKeys is the one list of them.
#include <span>

#include "engine/math/vec.h"

namespace eng {
class KeyValueStore;
}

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

inline constexpr float kDefaultCalibration = -0.7071f;  // device tilted 45 degrees towards the player

// The values of one flight. The initial values are the mission scene's own, which a key that
// is absent leaves in place.
struct LaunchParams {
  int gameMode = 0;           // 0..9 campaign, 10 survival, 20 free flight
  int missionID[3] = {0, 0, 0};
  int mapID = 0;
  int skyID = 0;
  int playerID = 0;           // "PlaneID"
  float playerSpec[4] = {0, 0, 0, 0};
  int controlMode = 0;        // 1 on-screen stick, otherwise tilt
  int invertY = 0;
  eng::Vec2 calibrate{kDefaultCalibration, kDefaultCalibration};  // "CalibX", "CalibY"
  int isReplay = 0;           // "Replay": 1 plays back the stored replay
  float volume_music = 1;
  int IGM = 0;                // music in live flights
  int RPM = 1;                // music in replays
  int menuID = 0;             // written by the mission scene for the menu
  int missionPassed = 0;      // written by the mission scene for the menu
  int secWeapon = 0;          // written by the menu, read by nobody
};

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

// Stores every key of one group from params.
void WriteLaunchKeys(eng::KeyValueStore& store, const LaunchParams& params, LaunchKeyGroup group);

