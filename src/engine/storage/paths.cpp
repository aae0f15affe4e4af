/*
 * Works out where the player's files live and turns names used by the game into paths there. An
 * override decides all four folders at once; without one, each folder is resolved on its own from
 * its XDG variable or, failing that, from the home folder. The environment is read through the
 * EnvLookup passed in. Failures come back as text for the caller to check before using a path.
 */
#include "engine/storage/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "propwash";

// Treats a variable set to an empty string as unset, so an empty PROPWASH_DATA is no override.
std::optional<std::string> non_empty(const EnvLookup& env, const char* name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// $HOME, else the account's home from the password database (HOME may be unset under some
// service managers).
std::optional<fs::path> home_folder(const EnvLookup& env) {
  if (auto home = non_empty(env, "HOME"); home && fs::path(*home).is_absolute()) return fs::path(*home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with found still null means the user has no entry. pw_dir points into buffer, so
  // the path has to be built while buffer is alive.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      fs::path(found->pw_dir).is_absolute())
    return fs::path(found->pw_dir);
  return std::nullopt;
}

PlayerFolders under_override(const fs::path& dir) {
  fs::path base = dir.lexically_normal();
  // Normalizing keeps a trailing slash, which leaves the file name empty; parent_path drops it,
  // giving "/games/propwash". The root "/" has no relative part and stays as it is.
  if (!base.has_filename() && base.has_relative_path()) base = base.parent_path();  // "/games/propwash/"
  return {base, base / "config", base / "cache", base / "logs"};
}

}  // namespace

std::optional<std::string> process_env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

FoldersResult player_folders(const fs::path& data_dir, const EnvLookup& env) {
  FoldersResult result;
  std::optional<fs::path> override_dir;
  const char* source = "--data-dir";
  if (!data_dir.empty()) {
    override_dir = data_dir;
  } else if (auto value = non_empty(env, "PROPWASH_DATA")) {
    override_dir = fs::path(*value);
    source = "PROPWASH_DATA";
  }
  if (override_dir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(*override_dir, ec);
    if (ec) {
      result.error = fmt::format("cannot use the data folder {} from {}: {}", override_dir->string(), source, ec.message());
      return result;
    }
    result.folders = under_override(absolute);
    return result;
  }

  std::optional<fs::path> home = home_folder(env);
  // An XDG variable counts only when it holds an absolute path; otherwise its default applies.
  auto base = [&](const char* variable, const char* default_under_home) -> std::optional<fs::path> {
    if (auto value = non_empty(env, variable); value && fs::path(*value).is_absolute()) return fs::path(*value);
    // A missing home matters only here: with all four variables holding absolute paths, the lookup
    // succeeds without one.
    if (!home) return std::nullopt;
    return *home / default_under_home;
  };
  struct Entry {
    fs::path PlayerFolders::*field;
    const char* variable;
    const char* default_under_home;
  };
  const Entry entries[] = {
      {&PlayerFolders::data, "XDG_DATA_HOME", ".local/share"},
      {&PlayerFolders::config, "XDG_CONFIG_HOME", ".config"},
      {&PlayerFolders::cache, "XDG_CACHE_HOME", ".cache"},
      {&PlayerFolders::logs, "XDG_STATE_HOME", ".local/state"},
  };
  for (const Entry& e : entries) {
    std::optional<fs::path> dir = base(e.variable, e.default_under_home);
    if (!dir) {
      result.error = fmt::format("cannot find the home folder for the player's files; set {} or PROPWASH_DATA, or pass --data-dir",
                                 e.variable);
      return result;
    }
    // XDG_CACHE_HOME=/var/c gives /var/c/propwash; unset, with home /home/p, it gives
    // /home/p/.cache/propwash.
    result.folders.*e.field = (*dir / kAppFolder).lexically_normal();
  }
  return result;
}

std::string ensure_folder(const fs::path& dir) {
  if (dir.empty()) return "no folder given";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fmt::format("cannot create the folder {}: {}", dir.string(), ec.message());
  // create_directories reports no error when a file already has that name (LWG 2935).
  if (!fs::is_directory(dir, ec)) return fmt::format("cannot create the folder {}: a file of that name is in the way", dir.string());
  return {};
}

PathResult data_file(const PlayerFolders& folders, std::string_view name) {
  auto refuse = [&](const char* why) { return PathResult{{}, fmt::format("refused file name \"{}\": {}", name, why)}; };
  if (name.empty()) return refuse("it is empty");
  // System calls take NUL-terminated names and would stop there, so the file opened would not be
  // the name checked below.
  if (name.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
  fs::path relative(name);
  if (relative.has_root_path()) return refuse("it is an absolute path; names are relative to the data folder");
  // Compared part by part: "a/../b" is refused although it would stay inside, while a file called
  // "..a" passes.
  for (const fs::path& part : relative)
    if (part == "..") return refuse("it leads out of the data folder");
  // "capture/" has an empty file name, and "capture/." has the file name ".".
  if (!relative.has_filename() || relative.filename() == ".") return refuse("it names a folder, not a file");
  return PathResult{folders.data / relative.lexically_normal(), {}};
}

}  // namespace eng
