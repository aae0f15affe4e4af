// The game's executable, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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
