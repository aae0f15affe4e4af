#pragma once
// The launch keys of the flights the menu and the command line start from a MissionFile: a
// live flight from the hangar's start, and the replay of the last flight from "Mission.dat".
#include <filesystem>
#include <string>

#include "game/data/flight_start.h"
#include "game/data/mission_file.h"
#include "game/record/launch_params.h"

namespace eng {
class KeyValueStore;
}

MissionFile MissionOf(const LaunchParams& p);
void ApplyMission(const MissionFile& m, LaunchParams& p);

// A live flight the start rules accepted: the flight's keys with "Replay" 0 and, for a campaign
// mission, "SecWeapon".
void WriteStartKeys(eng::KeyValueStore& store, const FlightStart& start);

// The stored replay's keys: the launch from "Mission.dat" and "Replay" 1; "SecWeapon" stays as
// it is. Nothing is written when the replay cannot be flown (no or damaged "Mission.dat", or one
// of another flight than "Replay.dat"); the error says why. With launchFileNeeded false a data
// folder without "Mission.dat" replays over the launch keys the last flight left.
[[nodiscard]] std::string WriteReplayKeys(eng::KeyValueStore& store, const std::filesystem::path& folder,
                                          bool launchFileNeeded);
