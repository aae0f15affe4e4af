#pragma once
// "Replay.dat" holds the commands of a flight and "Mission.dat" its launch; a replay flies only
// when both come from the same flight. A live flight marks the stored pair as not its own when
// it starts; saving its replay writes both files and marks them a pair again. Without the mark a
// later flight's launch would be flown with an earlier flight's commands.
#include <filesystem>
#include <string>

#include "game/data/mission_file.h"

namespace eng {
class KeyValueStore;
}

// The store's mark: 1 while "Replay.dat" and "Mission.dat" belong to the same flight.
inline constexpr char kReplayPairedKey[] = "ReplayPaired";

// A live flight has started: the stored replay is no longer of the last launch.
void MarkReplayUnpaired(eng::KeyValueStore& store);

// After "Replay.dat" was written: writes the flight's launch beside it and marks the pair.
// Empty on success, else the reason (the pair is then left unmarked).
[[nodiscard]] std::string PairReplayWithLaunch(eng::KeyValueStore& store, const std::filesystem::path& folder,
                                               const MissionFile& launch);

struct StoredReplay {
  bool launchFile = false;  // "Mission.dat" exists
  MissionFile launch;       // its launch, when usable
  std::string error;        // why the stored replay cannot be flown; empty when it can
};

// What the data folder offers to replay: needs both files, a sound "Mission.dat" and the mark.
// Without "Mission.dat" at all, launchFile is false and error empty: the caller decides.
StoredReplay FindStoredReplay(const eng::KeyValueStore& store, const std::filesystem::path& folder);
