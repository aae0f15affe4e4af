// The play command in a window, played with the mouse and keys through xdotool (run under Xvfb
// by scripts/checks/display-tests): the agreement, the health notice and the title picture lead
// to the menu; the settings open, a switch flips, Escape goes back and stores it, the statistics
// open, and the quit question ends the game. F10 takes the pictures the test looks at.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/sqlite_store.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kExe = std::string(PROPWASH_BINARY_DIR) + "/propwash";

// Where the widgets are in a 1280x720 window (the layout of assets/templates/menu).
struct Point {
  int x, y;
};
constexpr Point kAgree{790, 636}, kSettings{190, 668}, kStatistics{370, 668}, kInvertY{893, 403}, kQuit{505, 470};

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

void Xdotool(const std::string& args) { std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()); }

class Game {
 public:
  explicit Game(const fs::path& dataDir) {
    std::vector<std::string> args = {kExe, "--data-dir", dataDir.string(), "--no-vsync"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The GL driver's allocations would read as leaks of an unknown module (see app_window_test).
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    if (posix_spawn(&pid_, kExe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Game() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  // The exit status once the game has ended within the time; -1 if it has not.
  int WaitForExit(std::chrono::seconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(100ms);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// The game's window, once it is shown (within the time), or empty.
std::string FindWindow(std::chrono::seconds limit) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    FILE* p = popen("xdotool search --onlyvisible --name '^Propwash$' 2>/dev/null", "r");
    char line[64] = {};
    const bool found = p && fgets(line, sizeof line, p);
    if (p) pclose(p);
    if (found) return std::string(line, strcspn(line, "\n"));
    std::this_thread::sleep_for(200ms);
  }
  return {};
}

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return rgb.data() + 3 * (y * w + x); }  // y from the top
  bool Yellow(int x, int y) const {
    const unsigned char* p = at(x, y);
    return p[0] > 200 && p[1] > 170 && p[2] < 120;
  }
};

Shot Load(const fs::path& file) {
  Shot s;
  int n = 0;
  unsigned char* px = stbi_load(file.string().c_str(), &s.w, &s.h, &n, 3);
  if (px) s.rgb.assign(px, px + 3 * s.w * s.h);
  stbi_image_free(px);
  return s;
}

class MenuWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the display checks run this under Xvfb)";
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is missing (package xdotool)";
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void Click(Point p) {
    Xdotool("mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
    std::this_thread::sleep_for(1500ms);  // the debug build draws a few frames a second under Xvfb
  }
  void Key(const char* key) {
    Xdotool("keydown --window " + window + " " + key);
    std::this_thread::sleep_for(150ms);
    Xdotool("keyup --window " + window + " " + key);
    std::this_thread::sleep_for(1500ms);
  }
  fs::path Capture(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "Screenshot%05d.png", n);
    return dir / "data" / "capture" / name;
  }
  // F10 until the picture is written (the menu takes it; the start-up screens do not).
  bool TakeShot(int n, std::chrono::seconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
      Key("F10");
      if (fs::exists(Capture(n))) {
        std::this_thread::sleep_for(500ms);  // written whole
        return true;
      }
    }
    return false;
  }

  fs::path dir = fs::temp_directory_path() / ("propwash-menu-window-" + std::to_string(::getpid()));
  std::string window;
};

TEST_F(MenuWindow, ThePlayCommandLeadsThroughTheStartUpScreensAndTheMenuIsPlayedWithMouseAndKeys) {
  Game game(dir / "data");
  ASSERT_TRUE(game.Started());
  window = FindWindow(60s);
  ASSERT_FALSE(window.empty()) << "no window";
  std::this_thread::sleep_for(3s);  // the agreement's first frames
  Click(kAgree);
  ASSERT_TRUE(TakeShot(0, 120s)) << "the menu never came";
  std::this_thread::sleep_for(2s);  // its fade in
  ASSERT_TRUE(TakeShot(1, 20s));

  Click(kSettings);
  Click(kInvertY);
  ASSERT_TRUE(TakeShot(2, 20s));
  Key("Escape");  // back: stores the settings
  Click(kStatistics);
  ASSERT_TRUE(TakeShot(3, 20s));
  Key("Escape");
  Key("Escape");  // the quit question
  Click(kQuit);
  EXPECT_EQ(game.WaitForExit(60s), 0);

  const Shot menu = Load(Capture(1)), settings = Load(Capture(2)), statistics = Load(Capture(3));
  ASSERT_EQ(menu.w, 1280);
  ASSERT_EQ(settings.w, 1280);
  ASSERT_EQ(statistics.w, 1280);
  int titleStripe = 0;  // the yellow stripe under the game's name, on the main screen only
  for (int x = 60; x < 420; x += 4) titleStripe += menu.Yellow(x, 111);
  EXPECT_GT(titleStripe, 60);
  EXPECT_TRUE(settings.Yellow(kInvertY.x + 19, kInvertY.y)) << "the switch's knob, on the right: on";
  EXPECT_FALSE(statistics.Yellow(kInvertY.x + 19, kInvertY.y));
  const unsigned char* box = statistics.at(640, 640);  // the figures' dark box
  EXPECT_LT(box[0] + box[1] + box[2], 150);

  auto opened = eng::open_sqlite_store(dir / "data" / "propwash.db");
  ASSERT_TRUE(opened.store) << opened.error;
  EXPECT_EQ(opened.store->get_int("1001", 0), 1) << "the agreement is kept";
  EXPECT_EQ(opened.store->get_int("InvertY", 0), 1) << "the setting is kept";
}

}  // namespace
