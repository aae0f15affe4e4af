// The game's executable in a window (run under Xvfb by scripts/checks/display-tests).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kExe = std::string(PROPWASH_BINARY_DIR) + "/propwash";

int run(const std::string& args, const std::string& moreEnv = "") {
  // The GL driver and the sound library are unloaded before the leak checker runs, so their
  // allocations show up as leaks of an unknown module that no suppression can name. Our own
  // code's leaks are checked by every other test.
  std::string env = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + moreEnv + " ";
  int status = std::system((env + kExe + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppWindow, ShowsSkyTerrainAndText) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the display checks run this under Xvfb)";
  fs::path dir = fs::temp_directory_path() / ("propwash-window-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path shot = dir / "shot.png";
  ASSERT_EQ(run("--data-dir " + dir.string() + " --scene sample --frames 20 --screenshot " + shot.string()), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  auto at = [&](int x, int y) { return px + 3 * (y * w + x); };  // y from the top
  // Sky: blue over red at the top of the picture.
  const unsigned char* sky = at(640, 20);
  EXPECT_GT(sky[2], sky[0] + 40) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
  // Ground: the lower right is grass (green leads) or runway (grey), never sky blue.
  int ground = 0;
  for (int y = 560; y < 700; y += 10)
    for (int x = 700; x < 1260; x += 20) {
      const unsigned char* p = at(x, y);
      if (p[2] < p[1] + 20) ++ground;
    }
  EXPECT_GT(ground, 300);
  // The title's white letters at the top left, and the blue button at the bottom left.
  int white = 0, blue = 0;
  for (int y = 15; y < 60; ++y)
    for (int x = 20; x < 250; ++x)
      if (at(x, y)[0] > 230 && at(x, y)[1] > 230 && at(x, y)[2] > 230) ++white;
  for (int y = 645; y < 690; ++y)
    for (int x = 30; x < 60; ++x)
      if (at(x, y)[2] > 200 && at(x, y)[0] < 100) ++blue;
  EXPECT_GT(white, 200);
  EXPECT_GT(blue, 500);
  stbi_image_free(px);
  fs::remove_all(dir);
}

TEST(AppWindow, AFlightThatCannotStartSaysWhyAndEndsWithAFailure) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the display checks run this under Xvfb)";
  fs::path dir = fs::temp_directory_path() / ("propwash-refused-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "refused.png";
  // The game's assets as if campaign 2's mission 7 had not been written: the launch is refused
  // over the window.
  const fs::path game = fs::path(PROPWASH_SOURCE_DIR) / "assets", assets = dir / "assets";
  fs::create_directories(assets / "missions");
  for (const fs::directory_entry& e : fs::directory_iterator(game))
    if (e.path().filename() != "missions") fs::create_directory_symlink(e.path(), assets / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(game / "missions"))
    if (e.path().filename() != "campaign2_07.json") fs::create_symlink(e.path(), assets / "missions" / e.path().filename());
  EXPECT_EQ(run("--data-dir " + dir.string() + " --mode 2 --mission 7 --frames 10 --screenshot " + shot.string(),
                "PROPWASH_ASSETS=" + assets.string()),
            1);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << "no picture of the refusal";
  // A dark screen with the reason in white across its middle.
  int dark = 0, white = 0, all = 0;
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4, ++all) {
      const unsigned char* p = px + 3 * (y * w + x);
      dark += p[0] < 40 && p[1] < 40 && p[2] < 40;
      white += y > h / 3 && y < 2 * h / 3 && p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  EXPECT_GT(dark, all * 8 / 10);
  EXPECT_GT(white, 50);
  stbi_image_free(px);
  fs::remove_all(dir);
}

}  // namespace
