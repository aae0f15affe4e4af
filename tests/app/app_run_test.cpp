// The game's executable, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kExe = std::string(PROPWASH_BINARY_DIR) + "/propwash";

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("propwash-app-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(std::rand()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

int run(const std::string& args) {
  int status = std::system((kExe + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

nlohmann::json read_json(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

TEST(AppRun, ExitCodesFollowTheContract) {
  TempDir d;
  EXPECT_EQ(run("--help"), 0);
  EXPECT_EQ(run("--no-such-option"), 2);
  EXPECT_EQ(run("--max-steps lots"), 2);
  EXPECT_EQ(run("--validate"), 0);
  EXPECT_EQ(run("--headless --data-dir " + d.path.string() + " --scene NoSuchScene --max-steps 5"), 1);
}

TEST(AppRun, ValidateNamesTheFileAndKeyOfBrokenGameContentAndChangesNothing) {
  TempDir d;
  const fs::path assets = d.path / "assets";
  fs::copy(std::string(PROPWASH_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
  const std::string preset = R"({"max_particle": 30})", bindings = R"({"buttons": {"Pause": {"keys": "Escape"}}})";
  spit(assets / "particles/flak_burst.json", preset);
  spit(assets / "input/bindings.json", bindings);
  const fs::path out = d.path / "report.txt";
  int status = std::system(("PROPWASH_ASSETS=" + assets.string() + " " + kExe + " --validate >" + out.string() + " 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string report = slurp(out);
  for (const char* line : {
           "particles/flak_burst.json: /max_particle: unknown field \"max_particle\"",
           "templates/effects/flak_burst.json: /components/0/settings/preset: particle preset \"flak_burst\" did not load "
           "(see particles/flak_burst.json)",
           "input/bindings.json: buttons.Pause.keys must be a list of names",
       })
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  EXPECT_EQ(report.find("no problems"), std::string::npos) << report;
  EXPECT_EQ(slurp(assets / "particles/flak_burst.json"), preset);
  EXPECT_EQ(slurp(assets / "input/bindings.json"), bindings);
}

TEST(AppRun, HeadlessSampleReportsWhatItsProbesSaw) {
  TempDir d;
  fs::path report = d.path / "report.json";
  ASSERT_EQ(run("--headless --data-dir " + d.path.string() + " --scene sample --max-steps 500 --report " +
                report.string()),
            0);
  auto r = read_json(report);
  EXPECT_EQ(r["scene"], "sample");
  EXPECT_EQ(r["steps"], 500);
  EXPECT_GT(r["peakRssKb"].get<long>(), 0);
  const auto& s = r["sample"];
  // The crate falls 38.5 m (from 60 to the runway at 20 plus half its size): v = sqrt(2 g h).
  EXPECT_EQ(s["crate"]["landedOn"], "Terrain");
  EXPECT_NEAR(s["crate"]["impactSpeed"].get<double>(), std::sqrt(2 * 9.81 * 38.5), 1.0);
  EXPECT_NEAR(s["crate"]["position"][1].get<double>(), 20.75, 0.2);
  // The cart rolls under motor torque, brakes at step 150 and stands still on the runway.
  EXPECT_GT(s["cart"]["speedAtBrake"].get<double>(), 5.0);
  ASSERT_TRUE(s["cart"].contains("stoppedStep"));
  EXPECT_GT(s["cart"]["stoppedStep"].get<int>(), 150);
  EXPECT_NEAR(s["cart"]["position"][1].get<double>(), 20.5, 0.3);
  // On the way it passes through the gate: in, then out.
  const auto& events = s["gate"]["events"];
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "enter");
  EXPECT_EQ(events[1]["event"], "exit");
  EXPECT_LT(events[0]["step"].get<int>(), events[1]["step"].get<int>());
}

}  // namespace

// The play command's start-up screens and the menu, driven headless by a menu script: the report
// follows the scenes and screens and lists the keys the run changed; a broken script is refused
// before anything runs, a command that fails stops the run with its line.
TEST(AppRun, MenuScriptWalksTheStartUpScreensAndTheMenu) {
  TempDir d;
  const fs::path script = d.path / "walk.txt", report = d.path / "report.json";
  spit(script,
       "click Agree            # a new player\n"
       "scene MainMenu\n"
       "click Main/More/Settings\n"
       "click ControlsPage/InvertY\n"
       "key Cancel\n"
       "click Main/More/Statistics\n");
  const std::string common = "--headless --data-dir " + (d.path / "data").string() + " --report " + report.string();
  ASSERT_EQ(run(common + " --menu-script " + script.string()), 0);
  nlohmann::json r = read_json(report);
  EXPECT_EQ(r["scene"], "MainMenu");
  EXPECT_EQ(r["menuID"], 7);
  std::vector<std::string> scenes;
  for (const auto& step : r["trail"])
    if (scenes.empty() || scenes.back() != step["scene"]) scenes.push_back(step["scene"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Agreement", "Splash", "MainMenu"}));
  EXPECT_EQ(r["keysChanged"]["1001"]["after"], 1);
  EXPECT_EQ(r["keysChanged"]["InvertY"]["after"], 1);

  spit(script, "click Main/More/Settings\nfly away\n");
  EXPECT_EQ(run(common + " --menu-script " + script.string()), 2) << "a line that does not parse";
  spit(script, "scene MainMenu\nclick Main/More/NoSuchButton\n");
  ASSERT_EQ(run(common + " --menu-script " + script.string()), 1);
  r = read_json(report);
  EXPECT_NE(r["scriptError"].get<std::string>().find("line 2"), std::string::npos) << r["scriptError"];
  EXPECT_EQ(run(common + " --mode 0 --menu-script " + script.string()), 2) << "a flight has no menu to drive";
}

// The host options: the game service's list, and a socket path that is not the game's to take.
TEST(AppRun, HostOptionsListAchievementsAndNeverReplaceAFile) {
  TempDir d;
  const std::string data = " --data-dir " + d.path.string();
  EXPECT_EQ(run("--list-achievements" + data), 0);
  spit(d.path / "notes.txt", "keep me");
  EXPECT_EQ(run("--headless --max-steps 5 --scene MainMenu --host-socket " + (d.path / "notes.txt").string() + data), 1);
  EXPECT_EQ(slurp(d.path / "notes.txt"), "keep me");
  EXPECT_EQ(run("--headless --max-steps 5 --scene MainMenu --host-socket host.sock" + data), 0);
  EXPECT_FALSE(fs::exists(d.path / "host.sock")) << "the socket goes with the run";
}
