// Whole flights through the executable, as a script runs them: the launch options, the headless
// runner with the autopilot or a scripted input file, the report, and the save record the game
// stored in the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/sqlite_store.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kExe = std::string(PROPWASH_BINARY_DIR) + "/propwash";

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("propwash-flight-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(std::rand()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

struct RunResult {
  int status = -1;
  std::string stderrText;
  json report;
};

// The executable in a data folder of its own, headless, with a report (and `env`, variables
// for it).
RunResult Fly(const TempDir& d, const std::string& args, const std::string& env = "") {
  const fs::path report = d.path / "report.json", err = d.path / "stderr.txt";
  fs::remove(report);
  const std::string line = env + " " + kExe + " --headless --data-dir " + d.path.string() + " --report " + report.string() + " " +
                           args + " >/dev/null 2>" + err.string();
  const int status = std::system(line.c_str());
  RunResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(err);
  r.stderrText.assign(std::istreambuf_iterator<char>(e), {});
  if (std::ifstream in(report); in) r.report = json::parse(in, nullptr, false);
  return r;
}

json StoredSave(const TempDir& d) {
  auto opened = eng::open_sqlite_store(d.path / "propwash.db");
  if (!opened.store) return nullptr;
  return json::parse(opened.store->get_string("GameSave"), nullptr, false);
}

std::string StoredText(const TempDir& d, const std::string& key) {
  auto opened = eng::open_sqlite_store(d.path / "propwash.db");
  return opened.store ? opened.store->get_string(key, "<none>") : "<no store>";
}

// A new player's keys: press and release steps of one script, with how long each hold lasted.
std::vector<double> HoldSeconds(const fs::path& script) {
  std::ifstream in(script);
  std::map<std::string, long> down;
  std::vector<double> holds;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    long step = 0;
    std::string what, key;
    if (line.empty() || line[0] == '#' || !(words >> step >> what >> key)) continue;
    if (what == "keydown") down[key] = step;
    if (what == "keyup" && down.count(key)) holds.push_back((step - down[key]) / 50.0);
  }
  return holds;
}

// Training 0 (the circuit from the parked start, landing and stopping) and training 2 (join up on
// the leader, follow the course, land), flown on the keyboard by the presses of a new player.
TEST(FlightRun, ANewPlayersKeysCompleteTheFirstTrainingFlights) {
  const fs::path fixtures = fs::path(PROPWASH_SOURCE_DIR) / "tests/app/fixtures/keyboard";
  for (const char* mission : {"0", "2"}) {
    const fs::path script = fixtures / (std::string("training0") + mission + "_keys.txt");
    const std::vector<double> holds = HoldSeconds(script);
    ASSERT_GT(holds.size(), 20u) << script;
    for (double h : holds) EXPECT_TRUE(h >= 0.2 && h <= 2.0) << script << ": a hold of " << h << " s";
    TempDir d;
    const RunResult r = Fly(d, std::string("--mission ") + mission + " --input " + script.string() + " --max-steps 20000");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.report["gameState"], 3) << "training " << mission << ": " << r.report.dump(1);
    EXPECT_EQ(r.report["failReason"], "") << mission;
  }
}

// The developer telemetry a window-playing tool reads: a line a second of flight time with what
// the HUD shows and where the objective lies, and the flight flown as without it.
TEST(FlightRun, TelemetryReportsEachSecondAndLeavesTheFlightAsItWas) {
  const fs::path script = fs::path(PROPWASH_SOURCE_DIR) / "tests/app/fixtures/keyboard/training00_keys.txt";
  const std::string args = "--mission 0 --input " + script.string() + " --max-steps 1500";
  TempDir plain, watched;
  const RunResult without = Fly(plain, args);
  const fs::path telemetry = watched.path / "telemetry.txt";
  const RunResult with = Fly(watched, args + " --telemetry " + telemetry.string());
  ASSERT_EQ(with.status, 0) << with.stderrText;
  EXPECT_EQ(with.report["stateHash"], without.report["stateHash"]) << "telemetry only reads";
  std::ifstream in(telemetry);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 31u) << "1500 steps are 30 s: a line at each whole second from 0 to 30";
  EXPECT_EQ(lines[0].rfind("t=0.0 state=flying obj=0 task=wait ft=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[30].rfind("t=30.0 state=flying obj=2 task=waypoint ", 0), 0u) << lines[30];
  for (const char* field : {" kt=", " hdg=", " thr=", " gear=up", " brg=", " dist_m=", " dy_ft="})
    EXPECT_NE(lines[30].find(field), std::string::npos) << field << " in " << lines[30];
}

// The autopilot without launch options: training mission 0 in plane 4, flown from the parked
// start through the circuit to the stop on the runway.
TEST(FlightRun, AutopilotCompletesTrainingMissionZero) {
  TempDir d;
  const RunResult r = Fly(d, "--autopilot --max-steps 30000");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const json& j = r.report;
  ASSERT_TRUE(j.is_object()) << r.stderrText;
  EXPECT_EQ(j["gameState"], 3) << j.dump(1);
  EXPECT_EQ(j["objectiveType"], 101);
  EXPECT_EQ(j["failReason"], "");
  EXPECT_LT(j["steps"].get<int>(), 30000) << "the run stops at the result panel";
  const int reward = j["rewardPaid"].get<int>();
  EXPECT_GT(reward, 0);
  const json& changed = j["saveChanged"];
  ASSERT_TRUE(changed.contains("campaignSave[0].missionState[1]")) << changed.dump(1);
  EXPECT_EQ(changed["campaignSave[0].missionState[1]"]["before"], -1) << "mission 1 was locked";
  EXPECT_EQ(changed["campaignSave[0].missionState[1]"]["after"], 0) << "and is open now";
  EXPECT_EQ(changed["funds"]["after"].get<int>() - changed["funds"]["before"].get<int>(), reward);

  const json stored = StoredSave(d);
  ASSERT_TRUE(stored.is_object()) << "no save record in the data folder";
  EXPECT_EQ(stored["campaignSave"][0]["missionState"][1], 0);
  EXPECT_EQ(stored["funds"], changed["funds"]["after"]);
}

// The other training missions the autopilot flies to the end: the gunnery (drones, then a
// gun run on each hut of the range), the formation flight with its landing on the runway (the
// aircraft has to come to a stop there, brakes on), the interception against the clock and the
// carrier landing (the hook has to catch a wire). Each is paid for and opens the next mission.
class TrainingFlight : public testing::TestWithParam<int> {};

TEST_P(TrainingFlight, AutopilotCompletesItAndIsPaid) {
  const int mission = GetParam();
  TempDir d;
  const RunResult r = Fly(d, "--mode 0 --mission " + std::to_string(mission) + " --autopilot --max-steps 30000");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const json& j = r.report;
  ASSERT_TRUE(j.is_object()) << r.stderrText;
  EXPECT_EQ(j["gameState"], 3) << j.dump(1);
  EXPECT_EQ(j["objectiveType"], 101);
  const int reward = j["rewardPaid"].get<int>();
  EXPECT_GT(reward, 0);
  const json& changed = j["saveChanged"];
  ASSERT_TRUE(changed.contains("funds")) << changed.dump(1);
  EXPECT_EQ(changed["funds"]["after"].get<int>() - changed["funds"]["before"].get<int>(), reward);
  const std::string next = "campaignSave[0].missionState[" + std::to_string(mission + 1) + "]";
  ASSERT_TRUE(changed.contains(next)) << changed.dump(1);
  EXPECT_EQ(changed[next]["after"], 0) << "the next mission is open";
}

INSTANTIATE_TEST_SUITE_P(Missions, TrainingFlight, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& i) { return "training" + std::to_string(i.param); });

// The campaign-1 dogfight always ends: won, or lost with the reason shown.
TEST(FlightRun, DogfightEndsWonOrLostWithAReason) {
  TempDir d;
  const RunResult r = Fly(d, "--mode 1 --mission 0 --plane 0 --autopilot --max-steps 30000");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const json& j = r.report;
  ASSERT_TRUE(j.is_object()) << r.stderrText;
  const int state = j["gameState"].get<int>();
  ASSERT_TRUE(state == 3 || state == 4) << "still flying: " << j.dump(1);
  if (state == 3) EXPECT_EQ(j["objectiveType"], 101);
  else EXPECT_NE(j["failReason"], "");
  EXPECT_LT(j["steps"].get<int>(), 30000);
}

// The mission check's launch of the dogfight: the first plane the mission offers, at the stages
// its PV needs; the same launch flown twice is the same flight, step for step (the same end,
// the same state hash).
TEST(FlightRun, TheMissionPilotFliesTheSameLaunchTheSameWay) {
  json reports[2];
  for (json& report : reports) {
    TempDir d;
    const RunResult r = Fly(d, "--mode 1 --mission 0 --offered-plane --autopilot --max-steps 30000");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    ASSERT_TRUE(r.report.is_object()) << r.stderrText;
    report = r.report;
  }
  EXPECT_EQ(reports[0]["plane"], 0) << "the first plane the mission offers";
  EXPECT_EQ(reports[0]["figures"].size(), 4u);
  for (const char* key : {"gameState", "steps", "planeKills", "stateHash", "plane", "figures"})
    EXPECT_EQ(reports[0][key], reports[1][key]) << key;
}

// An assets folder of the game's own with the test's fixture maps in its missions, in place of
// the game's own of the same name: a small survival map ("survival00") and a mission the pilot
// cannot win ("campaign2_00"); and without the missions named in leftOut (as if not written).
struct FixtureAssets {
  TempDir root;
  fs::path assets = root.path / "assets";
  explicit FixtureAssets(const std::vector<std::string>& leftOut = {}) {
    const fs::path game = fs::path(PROPWASH_SOURCE_DIR) / "assets";
    const fs::path fixtures = fs::path(PROPWASH_SOURCE_DIR) / "tests/app/fixtures";
    const std::vector<std::string> names = {"survival00.json", "campaign2_00.json"};
    fs::create_directories(assets / "missions");
    for (const fs::directory_entry& e : fs::directory_iterator(game))
      if (e.path().filename() != "missions") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(game / "missions"))
      if (std::find(names.begin(), names.end(), e.path().filename().string()) == names.end() &&
          std::find(leftOut.begin(), leftOut.end(), e.path().stem().string()) == leftOut.end())
        fs::create_symlink(e.path(), assets / "missions" / e.path().filename());
    for (const std::string& name : names) fs::copy_file(fixtures / name, assets / "missions" / name);
  }
};

// A survival run flown by the pilot on the fixture map: it lives through five waves, and the run
// ends there (--waves), still flying; the report counts the waves and the kills.
TEST(FlightRun, TheMissionPilotLivesThroughFiveSurvivalWaves) {
  FixtureAssets fixture;
  TempDir d;
  const RunResult r = Fly(d, "--mode 10 --map 0 --autopilot --waves 5 --max-steps 60000", "PROPWASH_ASSETS=" + fixture.assets.string());
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const json& j = r.report;
  ASSERT_TRUE(j.is_object()) << r.stderrText;
  EXPECT_EQ(j["gameState"], 2) << j.dump(1);
  EXPECT_EQ(j["wave"], 5);
  EXPECT_GE(j["planeKills"].get<int>(), 5);
  EXPECT_LT(j["steps"].get<int>(), 60000) << "the run ends with the fifth wave";
}

// The mission check over the fixture maps: the survival run passes with five waves, the mission
// that fails is reported with its reason, and the check fails.
TEST(FlightRun, TheMissionCheckFailsWhenAMissionIsNotAccomplished) {
  FixtureAssets fixture;
  const fs::path out = fixture.root.path / "check.txt";
  const std::string line = "PROPWASH_ASSETS=" + fixture.assets.string() + " PROPWASH_EXE=" + kExe + " PROPWASH_JOBS=2 " +
                           PROPWASH_SOURCE_DIR + "/scripts/checks/missions " + fixture.root.path.string() +
                           " survival00 campaign2_00 >" + out.string() + " 2>&1";
  const int status = std::system(line.c_str());
  std::ifstream in(out);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text;
  EXPECT_NE(text.find("5 waves cleared"), std::string::npos) << text;
  EXPECT_NE(text.find("failed: "), std::string::npos) << text;
  EXPECT_NE(text.find("2 flown"), std::string::npos) << text;
}

// A scripted take-off: the parked aircraft rolls and flies only when the script opens the
// throttle; hands off it stays where it was put.
TEST(FlightRun, ScriptedInputFliesThePlayersAircraft) {
  TempDir d;
  std::ofstream(d.path / "takeoff.txt") << "# full throttle once the controls are live, then rotate\n"
                                           "100 Trigger -1\n"
                                           "150 Trigger 0\n"
                                           "500 Vertical -0.4\n";
  const RunResult flown = Fly(d, "--input " + (d.path / "takeoff.txt").string() + " --max-steps 900");
  ASSERT_EQ(flown.status, 0) << flown.stderrText;
  const RunResult parked = Fly(d, "--mode 0 --mission 0 --max-steps 900");
  ASSERT_EQ(parked.status, 0) << parked.stderrText;
  EXPECT_EQ(flown.report["gameState"], 2);
  EXPECT_EQ(flown.report["steps"], 900);
  EXPECT_GT(flown.report["distance"].get<double>(), 100.0 * parked.report["distance"].get<double>() + 1000)
      << flown.report.dump(1) << parked.report.dump(1);
}

// A headless flight stores its replay when it ends; --replay flies it again in a later run with
// the same launch and seed, to the same step and the same state, and pays nothing.
TEST(FlightRun, TheStoredReplayFliesTheFlightAgain) {
  TempDir d;
  const RunResult none = Fly(d, "--replay");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.stderrText.find("no replay is stored in"), std::string::npos) << none.stderrText;

  const RunResult live = Fly(d, "--mode 0 --mission 4 --autopilot --seed 77 --max-steps 30000");
  ASSERT_EQ(live.status, 0) << live.stderrText;
  ASSERT_EQ(live.report["gameState"], 3) << live.report.dump(1);
  EXPECT_EQ(live.report["replay"]["saved"], true) << live.report.dump(1);
  const int frames = live.report["replay"]["frames"].get<int>();
  EXPECT_EQ(fs::file_size(d.path / "Replay.dat"), 4u + 23u * static_cast<uintmax_t>(frames));

  // Another flight's launch is in the options' way only: the replay takes the stored one.
  const RunResult replay = Fly(d, "--replay");
  ASSERT_EQ(replay.status, 0) << replay.stderrText;
  EXPECT_EQ(replay.report["seed"], 77);
  EXPECT_EQ(replay.report["steps"], live.report["steps"]);
  EXPECT_EQ(replay.report["stateHash"], live.report["stateHash"]);
  EXPECT_EQ(replay.report["gameState"], 3);
  EXPECT_EQ(replay.report["replay"]["played"], frames);
  EXPECT_EQ(replay.report["rewardPaid"], 0);
  EXPECT_TRUE(replay.report["saveChanged"].empty()) << replay.report["saveChanged"].dump(1);
  EXPECT_EQ(fs::file_size(d.path / "Replay.dat"), 4u + 23u * static_cast<uintmax_t>(frames)) << "left as it was";

  const RunResult mixed = Fly(d, "--replay --mode 1");
  EXPECT_EQ(mixed.status, 2);
  EXPECT_NE(mixed.stderrText.find("--replay flies the stored flight's launch"), std::string::npos) << mixed.stderrText;
}

// Wrong launches: a clear message, a non-zero status, and the store as it was.
TEST(FlightRun, BadLaunchesAreRefusedAndChangeNothing) {
  TempDir d;
  ASSERT_EQ(Fly(d, "--mode 0 --mission 2 --plane 3 --max-steps 2").status, 0);
  const std::string save = StoredText(d, "GameSave");
  std::ofstream(d.path / "bad.txt") << "0 Trigger -1\n12 Vertical 2\n";
  struct Case {
    std::string args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--plane 14", 1, "plane 14 does not exist"},
      {"--mode 7", 1, "game mode 7 does not exist"},
      {"--mode 0 --mission 40", 1, "mission 40 does not exist"},
      {"--sky -1 --mode 20", 1, "sky -1"},
      {"--plane four", 2, "bad value 'four' for --plane"},
      {"--autopilot --input " + (d.path / "bad.txt").string(), 2, "exclude each other"},
      {"--input " + (d.path / "bad.txt").string(), 2, "bad.txt: line 2: axis value '2'"},
      {"--input " + (d.path / "missing.txt").string(), 2, "cannot read the input file"},
      {"--telemetry " + (d.path / "no-such-dir" / "t.txt").string(), 2, "--telemetry: cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = Fly(d, c.args + " --max-steps 5");
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.stderrText.find(c.says), std::string::npos) << r.stderrText;
  }
  // A mission in the tables whose file has not been written.
  const FixtureAssets unwritten({"campaign2_03"});
  const RunResult r = Fly(d, "--mode 2 --mission 3 --plane 3 --max-steps 5", "PROPWASH_ASSETS=" + unwritten.assets.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderrText.find("campaign2_03"), std::string::npos) << r.stderrText;
  auto opened = eng::open_sqlite_store(d.path / "propwash.db");
  ASSERT_TRUE(opened.store);
  EXPECT_EQ(opened.store->get_int("PlaneID", -1), 3) << "the last good launch's plane";
  EXPECT_EQ(opened.store->get_int("MissionID0", -1), 2);
  EXPECT_EQ(opened.store->get_string("GameSave", "<none>"), save);
}

}  // namespace

// A short soak: the survival maps and the campaign missions not authored yet are refused and
// left out (each refusal asks for the menu, which the soak must not go to), and the flights that
// exist are flown one after the other with the memory sampled each game minute.
TEST(FlightRun, TheSoakFliesTheMissionsBackToBack) {
  // The soak starts with an hour of waves on each survival map: nine game minutes stay on the first.
  TempDir d;
  const RunResult r = Fly(d, "--soak 0.15");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const json& soak = r.report["soak"];
  ASSERT_TRUE(soak.is_object()) << r.report.dump(1);
  EXPECT_EQ(soak.value("gameSeconds", 0.0), 540);
  ASSERT_TRUE(soak["missions"].contains("survival map 0")) << soak["missions"].dump(1);
  EXPECT_EQ(soak["missions"]["survival map 0"].value("stopped", 0), 1) << "the map's hour is not over";
  EXPECT_EQ(soak["missions"].size(), 1u) << soak["missions"].dump(1);
  EXPECT_EQ(soak["samples"].size(), 9u);
  EXPECT_TRUE(soak["growthAfterFirstRound"].is_null()) << "not yet round once: no growth to judge";
}
