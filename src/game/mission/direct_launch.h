#pragma once
// Launching a flight without the menu (the command line's --mode, --mission, --map, --sky and
// --plane): the launch keys the menu would write, with the plane's four figures from its table
// values and the upgrade stages the save record holds.
#include <string>

#include "game/mission/launch_keys.h"

namespace eng {
class KeyValueStore;
}

struct DirectLaunch {
  int mode = 0;     // 0-2 campaign, 10 survival, 20 free flight
  int mission = 0;  // mission of the campaign
  int map = 0;      // survival or free-flight map
  int sky = 0;      // sky of survival and free flight
  int plane = 4;    // the training plane
};

// The launch values of d, or an error naming what does not exist (a plane outside the plane
// table, a negative index). Needs the game tables and the save record (GameData).
std::string MakeLaunchParams(const DirectLaunch& d, LaunchParams& out);

// Stores the keys of a live flight ("Replay" 0). Empty on success, else the error.
std::string WriteDirectLaunch(eng::KeyValueStore& store, const DirectLaunch& d);
