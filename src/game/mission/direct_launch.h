#pragma once
// Launching a flight without the menu (the command line's --mode, --mission, --map, --sky,
// --plane and --offered-plane): the launch keys the menu would write, with the plane's four
// figures from its table values and the upgrade stages the save record holds, or, for a
// campaign mission in a plane it offers, the least stages that reach the mission's PV.
#include <array>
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
  // A campaign mission flown as a player who owns the plane it offers would fly it: its first
  // offered plane (or `plane`, which it must offer), with the least upgrade stages whose
  // performance value reaches the mission's PV (spread over the four figures, engine power
  // first), whatever the save record holds.
  enum class Offered { No, FirstPlane, ThisPlane };
  Offered offered = Offered::No;
};

// The least upgrade stages of plane `plane` whose performance value reaches `pv`: spread evenly
// over the four figures, the earlier ones first. Empty on success, else why it cannot.
std::string StagesForValue(int plane, float pv, std::array<int, 4>& stages);

// The launch values of d, or an error naming what does not exist (a plane outside the plane
// table, a negative index). Needs the game tables and the save record (GameData).
std::string MakeLaunchParams(const DirectLaunch& d, LaunchParams& out);

// Stores the keys of a live flight ("Replay" 0). Empty on success, else the error.
std::string WriteDirectLaunch(eng::KeyValueStore& store, const DirectLaunch& d);
