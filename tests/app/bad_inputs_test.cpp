// The bad inputs a player, a script or a damaged machine can hand the game, each through the
// executable as it would meet them: a store another process keeps locked, saved values at the
// 64-bit limits or of the wrong kind, hostile input files, a command line that reads wrongly,
// content a flight cannot run, a damaged database, missing assets. Each gets a clear message,
// the exit status that tells what happened, and loses nothing that was stored before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "engine/storage/sqlite_store.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kExe = std::string(PROPWASH_BINARY_DIR) + "/propwash";
// The player's record before each case: a flight that changes it must still add to it.
const std::string kStoredSave = R"({"funds":12345,"diamonds":7})";
constexpr int kStoredPlane = 3;

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("propwash-bad-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(std::rand()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

struct RunResult {
  int status = -1;
  std::string out, err;
  json report;
  double seconds = 0;
};

// Another process holding the store's write lock, for as long as it lives.
class StoreLock {
 public:
  explicit StoreLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~StoreLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

struct Case {
  const char* name;
  // Makes what the case needs in the data folder and returns the command line after the
  // executable ({data} stands for the data folder, {report} for the report file).
  std::function<std::string(const TempDir&)> prepare;
  int status;
  const char* says;  // a part of stderr
  // The store after the run, and the report, beyond "GameSave as it was".
  std::function<void(eng::KeyValueStore&, const RunResult&)> after;
  bool keepsSave = true;  // "GameSave" is exactly the text stored before
  std::function<std::unique_ptr<StoreLock>(const TempDir&)> hold = nullptr;
  const char* assets = nullptr;  // $PROPWASH_ASSETS; else the case's copy when it made one
};

std::string Replace(std::string s, const std::string& what, const std::string& with) {
  for (size_t at; (at = s.find(what)) != std::string::npos;) s.replace(at, what.size(), with);
  return s;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

RunResult Execute(const TempDir& d, const std::string& env, const std::string& args) {
  const fs::path out = d.path / "stdout.txt", err = d.path / "stderr.txt", report = d.path / "report.json";
  const std::string line = env + kExe + " " + Replace(Replace(args, "{data}", d.path.string()), "{report}", report.string()) +
                           " >" + out.string() + " 2>" + err.string();
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(line.c_str());
  RunResult r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  if (std::ifstream in(report); in) r.report = json::parse(in, nullptr, false);
  return r;
}

std::unique_ptr<eng::KeyValueStore> Store(const TempDir& d) { return eng::open_sqlite_store(d.path / "propwash.db").store; }

void Stored(const TempDir& d, const std::function<void(eng::KeyValueStore&)>& write) {
  auto store = Store(d);
  ASSERT_TRUE(store);
  write(*store);
}

// The game's assets, copied beside the case so that it can damage them.
fs::path CopiedAssets(const TempDir& d) {
  const fs::path assets = d.path / "assets";
  if (!fs::exists(assets)) fs::copy(std::string(PROPWASH_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
  return assets;
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

json SaveOf(eng::KeyValueStore& s, const std::string& key = "GameSave") {
  json j = json::parse(s.get_string(key, "null"), nullptr, false);
  return j.is_object() ? j : json::object();
}

const std::string kFlight = "--headless --data-dir {data} --report {report} ";

TEST(BadInputs, EachGetsAClearMessageAndItsStatusAndLosesNothing) {
  const Case cases[] = {
      // 1. A save that fails is no success: the run says so and exits 3, the store keeps the
      //    record it had, and the first completion's flag is not stored without it.
      {"store locked during the flight's save",
       [](const TempDir&) { return kFlight + "--scene Mission --autopilot"; }, 3,
       "could not be saved (database is locked)",
       [](eng::KeyValueStore& s, const RunResult& r) {
         EXPECT_EQ(r.report.value("saveFailed", false), true);
         EXPECT_EQ(r.report.value("gameState", -1), 3);
         EXPECT_FALSE(s.has("MissionPassed"));
       },
       true, [](const TempDir& d) { return std::make_unique<StoreLock>(d.path / "propwash.db"); }},
      {"a replay that cannot be written",
       [](const TempDir& d) {
         fs::create_directories(d.path / "Replay.dat" / "in-the-way");
         return kFlight + "--mode 0 --mission 0 --autopilot";
       },
       3, "the flight's replay could not be stored",
       [](eng::KeyValueStore& s, const RunResult& r) {
         EXPECT_EQ(r.report["replay"].value("saved", true), false);
         EXPECT_EQ(r.report.value("saveFailed", true), false) << "the progress itself is stored";
         EXPECT_EQ(SaveOf(s)["funds"], 12345 + 1000);
       },
       false},
      {"a damaged replay",
       [](const TempDir& d) {
         // 1000 frames counted, 3 stored.
         Write(d.path / "Replay.dat", std::string("\xe8\x03\x00\x00", 4) + std::string(3 * 23, '\0'));
         return kFlight + "--replay --max-steps 200";
       },
       2, "the stored replay is damaged (",
       [](eng::KeyValueStore&, const RunResult& r) {
         EXPECT_EQ(r.report["replay"].value("played", -1), 3) << "what could be read is played";
         EXPECT_TRUE(r.report["replay"].contains("problem"));
       }},
      {"store locked at launch",
       [](const TempDir&) { return kFlight + "--mode 0 --mission 1 --autopilot"; }, 1,
       "the launch keys could not be stored (database is locked)",
       [](eng::KeyValueStore& s, const RunResult&) { EXPECT_EQ(s.get_int("PlaneID"), kStoredPlane); },
       true, [](const TempDir& d) { return std::make_unique<StoreLock>(d.path / "propwash.db"); }},
      // 2. Values at the 64-bit limits are brought into range (the text kept aside), and the
      //    flight's sums stop there instead of wrapping round into debt.
      {"funds at the 64-bit limit",
       [](const TempDir& d) {
         Stored(d, [](eng::KeyValueStore& s) {
           s.set_string("GameSave", R"({"funds":9223372036854775807,"totalFundsEarned":9223372036854775807,)"
                                    R"("missionCompletes":9223372036854775807})");
         });
         return kFlight + "--mode 0 --mission 0 --autopilot";
       },
       0, "funds: 9223372036854775807 is above 1000000000000000000",
       [](eng::KeyValueStore& s, const RunResult&) {
         EXPECT_EQ(SaveOf(s)["funds"], 1'000'000'000'000'001'000LL);
         EXPECT_EQ(SaveOf(s)["missionCompletes"], 1'000'000'000'000'000'001LL);
         EXPECT_EQ(SaveOf(s, "GameSave.damaged.1")["funds"], 9223372036854775807LL) << "the text as stored is kept";
       },
       false},
      {"an upgrade stage of a billion",
       [](const TempDir& d) {
         Stored(d, [](eng::KeyValueStore& s) {
           s.set_string("GameSave", R"({"planeSave":[{},{},{},{},{"state":1,"upgradeStage":[1000000000,1000000000,5,5]}]})");
         });
         return kFlight + "--mode 0 --mission 0 --plane 4 --autopilot --max-steps 3000";
       },
       0, "planeSave[4].upgradeStage[0]: 1000000000 is above 5",
       [](eng::KeyValueStore&, const RunResult& r) {
         EXPECT_EQ(r.report.value("failReason", "?"), "") << "the aircraft stays in the mission area";
         EXPECT_EQ(r.report.value("gameState", -1), 2);
       },
       false},
      {"a million planes",
       [](const TempDir& d) {
         std::string huge = R"({"funds":5,"planeSave":[)";
         for (int i = 0; i < 1'000'000; ++i) huge += "{},";
         huge += "{}]}";
         Stored(d, [&](eng::KeyValueStore& s) { s.set_string("GameSave", huge); });
         return kFlight + "--mode 0 --mission 0 --max-steps 10";
       },
       0, "larger than any record",
       [](eng::KeyValueStore& s, const RunResult& r) {
         EXPECT_GT(s.get_string("GameSave.damaged.1").size(), 3'000'000u);
         EXPECT_LT(r.seconds, 60) << "not parsed";
         EXPECT_LT(r.report.value("peakRssKb", 0L), 1'000'000) << "not parsed";
       },
       false},
      // 3. A record stored under the wrong kind is kept aside, not replaced without a word.
      {"the record stored as an integer",
       [](const TempDir& d) {
         Stored(d, [](eng::KeyValueStore& s) { s.set_int("GameSave", 55555); });
         return kFlight + "--mode 0 --mission 0 --max-steps 10";
       },
       0, "stored as an integer instead of a text",
       [](eng::KeyValueStore& s, const RunResult&) {
         EXPECT_EQ(s.kind_of("GameSave.damaged.1"), eng::KeyValueStore::Kind::Int);
         EXPECT_EQ(s.get_int("GameSave.damaged.1"), 55555);
       },
       false},
      // 4. Input files: names the bindings do not have, things that are not files, sizes and
      //    lines no script has; the message quotes little.
      {"an axis the bindings do not have",
       [](const TempDir& d) {
         Write(d.path / "in.txt", "100 trigger -1\n");
         return kFlight + "--input {data}/in.txt";
       },
       2, "in.txt: line 1: 'trigger' is no axis of the bindings", nullptr},
      {"a folder as the input file", [](const TempDir&) { return kFlight + "--input {data}"; }, 2, "is a folder", nullptr},
      {"a device as the input file", [](const TempDir&) { return kFlight + "--input /dev/zero"; }, 2,
       "'/dev/zero' is not a regular file", nullptr},
      {"a 50 MB input file",
       [](const TempDir& d) {
         Write(d.path / "big.txt", std::string(50 << 20, 'x'));
         return kFlight + "--input {data}/big.txt";
       },
       2, "is larger than 16 MB", [](eng::KeyValueStore&, const RunResult& r) { EXPECT_LT(r.err.size(), 2000u); }},
      {"a 2 MB line",
       [](const TempDir& d) {
         Write(d.path / "line.txt", std::string(2 << 20, '7') + " Vertical 0\n");
         return kFlight + "--input {data}/line.txt";
       },
       2, "line.txt: line 1: longer than 1000 characters",
       [](eng::KeyValueStore&, const RunResult& r) { EXPECT_LT(r.err.size(), 2000u); }},
      // The menu script is read with the same care.
      {"a device as the menu script", [](const TempDir&) { return "--headless --data-dir {data} --menu-script /dev/zero"; }, 2,
       "not a regular file", nullptr},
      {"a folder as the menu script", [](const TempDir&) { return "--headless --data-dir {data} --menu-script {data}"; }, 2,
       "cannot read the menu script", nullptr},
      {"a 2 MB menu script line",
       [](const TempDir& d) {
         Write(d.path / "menu.txt", std::string(2 << 20, 'k') + " Cancel\n");
         return "--headless --data-dir {data} --menu-script {data}/menu.txt";
       },
       2, "menu.txt: line 1: longer than 1000 characters",
       [](eng::KeyValueStore&, const RunResult& r) { EXPECT_LT(r.err.size(), 2000u); }},
      // 5. The command line: an option never becomes another's value, headless runs refuse
      //    window options, and the report's path is checked before anything is flown or saved.
      {"an option as a value", [](const TempDir&) { return "--headless --data-dir {data} --report --autopilot"; }, 2,
       "option --report needs a value, and '--autopilot' is an option",
       [](eng::KeyValueStore&, const RunResult&) { EXPECT_FALSE(fs::exists("--autopilot")); }},
      {"frames without a window", [](const TempDir&) { return "--headless --data-dir {data} --frames 5"; }, 2,
       "a --headless run stops with --max-steps", nullptr},
      {"a report that cannot be written",
       [](const TempDir&) { return "--headless --data-dir {data} --mode 0 --mission 0 --autopilot --report /nonexistent/r.json"; },
       2, "cannot write the report to /nonexistent/r.json",
       [](eng::KeyValueStore& s, const RunResult& r) {
         EXPECT_EQ(s.get_int("PlaneID"), kStoredPlane) << "nothing was launched";
         EXPECT_LT(r.seconds, 30);
       }},
      // 6. Content the flight cannot run is an error with its file and path.
      {"an all-zero inertia tensor",
       [](const TempDir& d) {
         const fs::path plane = CopiedAssets(d) / "templates/planes/plane04.json";
         Write(plane, std::regex_replace(Slurp(plane), std::regex(R"("inertia_tensor": \[[^\]]*\])"),
                                         R"("inertia_tensor": [0, 0, 0])"));
         return std::string("--validate");
       },
       1, "templates/planes/plane04.json: /components/0/inertia_tensor: component 0: value 0 must be more than 0",
       [](eng::KeyValueStore&, const RunResult& r) { EXPECT_EQ(r.out.find("no problems"), std::string::npos); }},
      {"a mission without its accomplishment",
       [](const TempDir& d) {
         const fs::path mission = CopiedAssets(d) / "missions/training03.json";
         Write(mission, std::regex_replace(Slurp(mission), std::regex(R"(\{"type": 101\})"), R"({"type": 8})"));
         return std::string("--validate");
       },
       1, "missions/training03.json: /components/0/objectives: no objective of type 101", nullptr},
      // 7. Messages that say what happened, once.
      {"a damaged database",
       [](const TempDir& d) {
         for (const char* f : {"propwash.db", "propwash.db-wal", "propwash.db-shm"}) fs::remove(d.path / f);
         Write(d.path / "propwash.db", std::string(4096, 'z'));
         return kFlight + "--mode 0 --mission 0 --max-steps 10";
       },
       0, "was damaged",
       [](eng::KeyValueStore&, const RunResult& r) {
         EXPECT_EQ(r.err.find("was damaged"), r.err.rfind("was damaged")) << "told once\n" << r.err;
       },
       false},
      {"no assets folder", [](const TempDir&) { return kFlight + "--mode 0 --max-steps 10"; }, 1,
       "the game's assets were not found: /no/such/assets is not a folder (named by $PROPWASH_ASSETS)", nullptr, true,
       nullptr, "/no/such/assets"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    Stored(d, [](eng::KeyValueStore& s) {
      s.set_string("GameSave", kStoredSave);
      s.set_int("PlaneID", kStoredPlane);
    });
    const std::string args = c.prepare(d);
    const std::string assets = c.assets ? c.assets : fs::exists(d.path / "assets") ? (d.path / "assets").string() : "";
    RunResult r;
    {
      std::unique_ptr<StoreLock> lock = c.hold ? c.hold(d) : nullptr;
      if (lock) {
        ASSERT_TRUE(lock->held());
      }
      r = Execute(d, assets.empty() ? "" : "PROPWASH_ASSETS=" + assets + " ", args);
    }
    EXPECT_EQ(r.status, c.status) << r.err.substr(0, 2000);
    EXPECT_NE((r.err + r.out).find(c.says), std::string::npos) << "no \"" << c.says << "\" in\n" << r.err.substr(0, 3000);
    auto store = Store(d);
    ASSERT_TRUE(store);
    if (c.keepsSave) {
      EXPECT_EQ(store->get_string("GameSave"), kStoredSave) << "the stored record is as it was";
    }
    if (c.after) c.after(*store, r);
  }
}

}  // namespace
