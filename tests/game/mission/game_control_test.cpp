// The mission controller's shared operations that aircraft and targets call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/audio_engine.h"
#include "engine/input/input.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "game/platform/platform.h"
#include "support/flight_scenes.h"

using namespace flight_test;

namespace {

TEST(GameControl, CameraButtonCyclesTheViews) {
  struct Case {
    int replay;
    std::vector<int> modes;
    std::vector<bool> cross;
  };
  // Live flights start in the framed chase, replays in the action view; one cycle serves both.
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4, 0}, {true, true, false, false, true, true}},
      {1, {3, 4, 0, 1, 2}, {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    World w;
    w.gc->launch.isReplay = c.replay;
    w.cam->UICamMode = c.replay ? CamView::Action : CamView::FramedChase;
    for (size_t k = 0; k < c.modes.size(); ++k) {
      w.cam->CamSet = true;
      w.gc->UICamera();
      EXPECT_EQ(w.cam->UICamMode, c.modes[k]) << "replay " << c.replay << " press " << k;
      EXPECT_FALSE(w.cam->CamSet) << "the new view starts afresh";
      EXPECT_EQ(w.gc->crossShown, c.cross[k]) << "replay " << c.replay << " press " << k;
    }
  }
}

// F10 asks for the frame as "capture/Screenshot" + five digits + ".png" in the data folder,
// numbered from 0 in each flight past the numbers already taken; without a data folder nothing
// is asked for.
TEST(GameControl, ScreenshotsAreNumberedInTheCaptureFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("propwash-capture-" + std::to_string(::getpid()));
  World w;
  AppShell& shell = Platform::Shell();
  const fs::path kept = shell.dataFolder;
  shell.dataFolder = dir;
  w.gc->SaveScreenshot();
  EXPECT_EQ(eng::take_screenshot_request(), (dir / "capture" / "Screenshot00000.png").string());
  w.gc->SaveScreenshot();
  EXPECT_EQ(eng::take_screenshot_request(), (dir / "capture" / "Screenshot00001.png").string());
  EXPECT_TRUE(fs::is_directory(dir / "capture"));
  // The next flight (a replay, a retry) keeps the pictures already there.
  World next;
  std::ofstream(dir / "capture" / "Screenshot00000.png") << "taken before";
  std::ofstream(dir / "capture" / "Screenshot00001.png") << "taken before";
  next.gc->SaveScreenshot();
  EXPECT_EQ(eng::take_screenshot_request(), (dir / "capture" / "Screenshot00002.png").string());
  shell.dataFolder.clear();
  w.gc->SaveScreenshot();
  EXPECT_FALSE(eng::screenshot_requested());
  shell.dataFolder = kept;
  fs::remove_all(dir);
}

// One call serves as a toggle: state 2 goes to 10 with time and sound stopped, and 10 goes back to
// 2 with both running. From state 4 the call changes nothing.
TEST(GameControl, PauseTimeFreezesAndResumesOnlyFromFlying) {
  World w;
  w.gc->gameState = 2;
  w.gc->PauseTime();
  EXPECT_EQ(w.gc->gameState, 10);
  EXPECT_EQ(w.scene.time().time_scale, 0.0f);
  EXPECT_TRUE(eng::audio().paused());
  w.gc->PauseTime();
  EXPECT_EQ(w.gc->gameState, 2);
  EXPECT_EQ(w.scene.time().time_scale, 1.0f);
  EXPECT_FALSE(eng::audio().paused());
  w.gc->gameState = 4;
  w.gc->PauseTime();
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_EQ(w.scene.time().time_scale, 1.0f);
}

// During a replay on a desktop, "Jump" cycles the views and "Switch" freezes and releases time,
// once per press; in a live flight neither key does anything here.
TEST(GameControl, ReplayShortcutsActOncePerPress) {
  for (int replay : {1, 0}) {
    World w;
    Airplane& p = w.player("planes/test/fighter", {0, 500, 0});
    w.gc->player = &p;
    w.gc->isTest = true;  // the controller runs its frame steps without a mission scene
    w.gc->launch.isReplay = replay;
    w.cam->UICamMode = replay ? 2 : 0;
    w.gc->gameState = 2;
    eng::Input& in = eng::input();
    in.set_button_override("Switch", true);
    w.frame();
    w.frame();
    EXPECT_EQ(w.gc->gameState, replay ? 10 : 2) << "replay " << replay << ": held for two frames, one pause";
    in.set_button_override("Switch", false);
    w.frame();
    in.set_button_override("Switch", true);
    w.frame();
    EXPECT_EQ(w.gc->gameState, 2) << "replay " << replay << ": pressed again, time runs";
    in.set_button_override("Jump", true);
    w.frame();
    w.frame();
    // The flight's start put the view at the action view of a replay or the framed chase.
    EXPECT_EQ(w.cam->UICamMode, replay ? CamView::Orbit : CamView::FramedChase) << "replay " << replay;
    w.cam->CameraMode = 1;  // a cinematic shot: the key waits
    in.set_button_override("Jump", false);
    w.frame();
    in.set_button_override("Jump", true);
    w.frame();
    EXPECT_EQ(w.cam->UICamMode, replay ? CamView::Orbit : CamView::FramedChase) << "replay " << replay;
    in.clear_overrides();
  }
}

TEST(GameControl, LeavingTheAreaEndsTheFlightWithItsLine) {
  World w;
  // Thirty-six entries make index 35 the last valid one, and the others stay empty so a wrong
  // index would give a different reason.
  w.gc->gameText.tarrDynamic.assign(36, "");
  w.gc->gameText.tarrDynamic[35] = "Out of the mission area";
  w.gc->MissionFailOut();
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_EQ(w.gc->lastFailReason, "Out of the mission area");
}

TEST(GameControl, CountsItsStepsAndKnowsItsObjective) {
  World w;
  // Zeroed so the result does not depend on what building the World did to the counter.
  w.gc->frame_i = 0;
  w.step(7);
  EXPECT_EQ(w.gc->frame_i, 7);
  EXPECT_EQ(w.gc->CurrentObjective(), nullptr);
  w.gc->objectives.resize(2);
  w.gc->objectives[1].type = 8;
  w.gc->obj_index = 1;
  ASSERT_NE(w.gc->CurrentObjective(), nullptr);
  EXPECT_EQ(w.gc->CurrentObjective()->type, 8);
  // Index 2 equals the size of the list, the first position past its end, so the answer is null
  // rather than a stale objective.
  w.gc->obj_index = 2;
  EXPECT_EQ(w.gc->CurrentObjective(), nullptr);
}

}  // namespace
