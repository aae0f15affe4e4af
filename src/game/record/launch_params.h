#pragma once
// LaunchParams: the values one flight is launched with, as the menu hands them to the "Mission"
// scene through the launch keys (mission/launch_keys.h): the game mode, the mission, map and sky,
// the plane and its four figures, the control settings, the replay flag and the music. The
// flight's record keeps them for everything in the flight to read.
#include <array>

#include "engine/math/vec.h"

inline constexpr float kDefaultCalibration = -0.7071f;  // device tilted 45 degrees towards the player

// The values of one flight. The initial values are the mission scene's own, which a key that
// is absent leaves in place.
struct LaunchParams {
  int gameMode = 0;           // 0..9 campaign, 10 survival, 20 free flight
  std::array<int, 3> missionID{0, 0, 0};
  int mapID = 0;
  int skyID = 0;
  int playerID = 0;           // "PlaneID"
  std::array<float, 4> playerSpec{0, 0, 0, 0};  // engine power, agility, durability, firepower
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
