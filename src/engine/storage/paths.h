#pragma once
// The player's folders, after the Linux desktop conventions (XDG base directories):
//   data    $XDG_DATA_HOME/propwash   (~/.local/share/propwash): "propwash.db", replays,
//           "Mission.dat", screenshots
//   config  $XDG_CONFIG_HOME/propwash (~/.config/propwash): settings, input bindings
//   cache   $XDG_CACHE_HOME/propwash  (~/.cache/propwash)
//   logs    $XDG_STATE_HOME/propwash  (~/.local/state/propwash)
// One override moves them all, for tests and for players who keep the game on a stick: the
// --data-dir flag, else $PROPWASH_DATA. With an override DIR: data = DIR, config = DIR/config,
// cache = DIR/cache, logs = DIR/logs. Nothing is created until ensure_folder() is called.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr const char* kStoreFileName = "propwash.db";

struct PlayerFolders {
  std::filesystem::path data;
  std::filesystem::path config;
  std::filesystem::path cache;
  std::filesystem::path logs;
};

struct FoldersResult {
  PlayerFolders folders;  // absolute paths when error is empty
  std::string error;
};

// Looks up an environment variable; nullopt when it is not set. Tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> process_env(const std::string& name);

// data_dir is the --data-dir flag's value, empty when it was not given. A relative override is
// taken from the current folder; relative XDG values are ignored, as the XDG rules say.
FoldersResult player_folders(const std::filesystem::path& data_dir = {}, const EnvLookup& env = process_env);

// Creates dir and its parents when missing. Empty on success, else a message naming the folder.
std::string ensure_folder(const std::filesystem::path& dir);

struct PathResult {
  std::filesystem::path path;  // empty when error is set
  std::string error;
};

// Where a file named by the game lives inside the data folder, e.g. "Replay.dat" or
// "capture/Screenshot00001.png". Some names come from saved data, so names that could leave
// the folder (absolute paths, "..") are refused, as are empty names and names of folders.
PathResult data_file(const PlayerFolders& folders, std::string_view name);

inline std::filesystem::path store_file(const PlayerFolders& folders) { return folders.data / kStoreFileName; }

}  // namespace eng
