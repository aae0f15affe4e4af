/*
 * Ties a stored replay to its launch through two files and one integer in the key-value store:
 * pairing writes the launch and then the mark, a new flight clears the mark, and the lookup checks
 * the files first and the mark last.
 */
#include "game/data/replay_pair.h"

#include "engine/storage/kv_store.h"
#include "game/flight/replay_file.h"  // the file's name only

void MarkReplayUnpaired(eng::KeyValueStore& store) { store.set_int(kReplayPairedKey, 0); }

std::string PairReplayWithLaunch(eng::KeyValueStore& store, const std::filesystem::path& folder,
                                 const MissionFile& launch) {
  // The mark is set last, so a failed write returns before anything is marked.
  if (std::string error = WriteMissionFile(folder / kMissionFileName, launch); !error.empty()) return error;
  if (!store.set_int(kReplayPairedKey, 1)) return "cannot store the replay's mark";
  return {};
}

StoredReplay FindStoredReplay(const eng::KeyValueStore& store, const std::filesystem::path& folder) {
  StoredReplay r;
  std::error_code ec;
  r.launchFile = std::filesystem::exists(folder / kMissionFileName, ec);
  if (!std::filesystem::is_regular_file(folder / kReplayFileName, ec)) {
    r.error = "no replay is stored in " + folder.string();
    return r;
  }
  if (!r.launchFile) return r;
  MissionRead read = ReadMissionFile(folder / kMissionFileName);
  if (!read.error.empty()) {
    r.error = (folder / kMissionFileName).string() + " is damaged: " + read.error;
    return r;
  }
  r.launch = read.mission;
  // A store without the key reads as 0, hence unpaired. launch is already filled by now, so
  // callers must test error first.
  if (store.get_int(kReplayPairedKey, 0) != 1)
    r.error = "the stored replay belongs to an earlier flight than the launch in " + (folder / kMissionFileName).string();
  return r;
}
