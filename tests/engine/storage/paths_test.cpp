/*
 * Checks where the game's folders are placed and which file names are accepted inside the data
 * folder. The folder rules take their environment through a lookup function, so the tests pass in
 * a map and never depend on the real variables. A command-line flag comes first, then the
 * PROPWASH_DATA variable, then the XDG variables and last the home folder. Results carry an error
 * text that is empty on success, and a refused file name gives no path at all.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/storage/paths.h"
#include "temp_folder.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// The returned function owns its copy of the map, so it can outlive the argument. An unset
// variable gives nullopt, while one set to "" gives an empty string, and the folder rules meet
// both.
EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

struct FolderCase {
  const char* name;
  std::string flag;
  std::map<std::string, std::string> env;
  PlayerFolders want;
};

// HOME is set here too, so a case built on this map shows that the XDG variables win over it.
const std::map<std::string, std::string> kXdg = {{"HOME", "/home/pilot"},
                                                 {"XDG_DATA_HOME", "/xdg/data"},
                                                 {"XDG_CONFIG_HOME", "/xdg/config"},
                                                 {"XDG_CACHE_HOME", "/xdg/cache"},
                                                 {"XDG_STATE_HOME", "/xdg/state"}};

// The map is taken by value, so kXdg itself is not changed. A key that is already there is
// overwritten.
std::map<std::string, std::string> with(std::map<std::string, std::string> env, const std::string& key, const std::string& value) {
  env[key] = value;
  return env;
}

// GoogleTest finds this function by argument type and uses it to show the parameter. Without it, a
// failure would print the raw bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PlayerFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PlayerFoldersTest, ResolvesInOrderFlagEnvXdgHome) {
  const FolderCase& c = GetParam();
  FoldersResult r = player_folders(c.flag, env_of(c.env));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.folders.data, c.want.data);
  EXPECT_EQ(r.folders.config, c.want.config);
  EXPECT_EQ(r.folders.cache, c.want.cache);
  EXPECT_EQ(r.folders.logs, c.want.logs);
}

// An override moves all four folders under one root, with data at the root itself. The same result
// is expected for "/override/", so the trailing slash has to be dropped: paths with and without it
// do not compare equal.
const PlayerFolders kUnderOverride{"/override", "/override/config", "/override/cache", "/override/logs"};
// Without an override each kind has its own base folder below HOME, and the game's name is added
// to each.
const PlayerFolders kHomeDefaults{"/home/pilot/.local/share/propwash", "/home/pilot/.config/propwash",
                                  "/home/pilot/.cache/propwash", "/home/pilot/.local/state/propwash"};

// Each case also sets the sources that should lose, so a wrong order shows. In the last one,
// relative or empty XDG values and an empty PROPWASH_DATA count as unset, which leads back to the
// home defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerFoldersTest,
    ::testing::Values(
        FolderCase{"flag_beats_env", "/override", with(kXdg, "PROPWASH_DATA", "/env"), kUnderOverride},
        FolderCase{"env_beats_xdg", "", with(kXdg, "PROPWASH_DATA", "/override/"), kUnderOverride},
        FolderCase{"xdg_beats_home",
                   "",
                   kXdg,
                   {"/xdg/data/propwash", "/xdg/config/propwash", "/xdg/cache/propwash", "/xdg/state/propwash"}},
        FolderCase{"home_defaults", "", {{"HOME", "/home/pilot"}}, kHomeDefaults},
        FolderCase{"relative_and_empty_xdg_are_ignored",
                   "",
                   {{"HOME", "/home/pilot"},
                    {"XDG_DATA_HOME", "relative/data"},
                    {"XDG_CONFIG_HOME", ""},
                    {"XDG_CACHE_HOME", "./cache"},
                    {"XDG_STATE_HOME", "state"},
                    {"PROPWASH_DATA", ""}},
                   kHomeDefaults}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(PlayerFolders, RelativeOverrideIsTakenFromTheCurrentFolder) {
  // The ".." is resolved, so "saves/../mine" becomes "mine" below the current folder. The
  // environment is empty, which shows that an override works without HOME.
  FoldersResult r = player_folders("saves/../mine", env_of({}));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.folders.data, (fs::current_path() / "mine"));
  EXPECT_EQ(r.folders.logs, (fs::current_path() / "mine" / "logs"));
}

TEST(PlayerFolders, EnsureFolderCreatesOrExplains) {
  test::TempFolder tmp;
  EXPECT_EQ(ensure_folder(tmp / "a/b/c"), "");
  EXPECT_TRUE(fs::is_directory(tmp / "a/b/c"));
  EXPECT_EQ(ensure_folder(tmp / "a/b/c"), "");  // already there

  test::spit(tmp / "file", "x");
  // Two ways to be blocked: a file stands at the path itself, or a file stands where a parent
  // folder is needed.
  for (fs::path blocked : {tmp / "file", tmp / "file" / "sub"}) {
    std::string error = ensure_folder(blocked);
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
  }
}

// One file name and its expected outcome: either a path or a refusal.
struct NameCase {
  const char* name;
  std::string file_name;
  const char* want;  // relative to the data folder; nullptr when refused
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class DataFileTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DataFileTest, StaysInsideTheDataFolder) {
  const PlayerFolders folders{"/data", "/data/config", "/data/cache", "/data/logs"};
  PathResult r = data_file(folders, GetParam().file_name);
  if (GetParam().want) {
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.path, fs::path("/data") / GetParam().want);
  } else {
    // A refusal must leave the path empty, so that a caller who overlooks the error has no usable
    // path in hand.
    EXPECT_TRUE(r.path.empty());
    EXPECT_NE(r.error, "");
  }
}

// Any ".." segment is refused, even in "capture/../Mission.dat", which would end up inside the
// folder again. Dots within a name, as in "..Replay..dat", are fine. The last name is given its
// length of 15 because of the zero byte, at which a C function would stop and see only
// "Replay.dat".
INSTANTIATE_TEST_SUITE_P(
    Names, DataFileTest,
    ::testing::Values(NameCase{"plain", "Mission.dat", "Mission.dat"},
                      NameCase{"in_a_subfolder", "capture/Screenshot00001.png", "capture/Screenshot00001.png"},
                      NameCase{"dot_segments_inside", "./capture//Screenshot00002.png", "capture/Screenshot00002.png"},
                      NameCase{"dots_in_a_name", "..Replay..dat", "..Replay..dat"},
                      NameCase{"parent", "../Mission.dat", nullptr},
                      NameCase{"parent_further_in", "capture/../../etc/passwd", nullptr},
                      NameCase{"parent_that_comes_back", "capture/../Mission.dat", nullptr},
                      NameCase{"absolute", "/etc/passwd", nullptr},
                      NameCase{"empty", "", nullptr},
                      NameCase{"folder", "capture/", nullptr},
                      NameCase{"nul_byte", std::string("Replay.dat\0.png", 15), nullptr}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace eng
