#pragma once
// The player's key-value store on disk: one SQLite file with one table.
//
// Opening creates the folder and the file when they are missing. A file that is damaged (not a
// database, corrupt pages, a failed integrity check, a layout this game did not write) is never
// overwritten: it is renamed beside itself with a ".damaged-<UTC time>" suffix, together with
// its -wal and -shm files, the player is told through `notices` (and the log), and a fresh store
// is started. A store that cannot be opened at all gives `error` and no store.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/kv_store.h"

namespace eng {

// A write that finds another connection writing is retried (SQLite's busy handler) for this long
// before it fails: long enough for another process's commit, short enough not to hang the game.
inline constexpr int kStoreBusyWaitMs = 2000;

struct StoreOpenResult {
  std::unique_ptr<KeyValueStore> store;  // null when the store could not be opened
  std::string error;                     // why not, naming the file
  std::vector<std::string> notices;      // things the player should hear about (data moved aside)
};

StoreOpenResult open_sqlite_store(const std::filesystem::path& file);

}  // namespace eng
