// The menu's rules without widgets: where the back action leads from every screen, the fade
// and the launch screen's timing, the credits' roll, the camera orbit, the fixed-step counters.
#include "game/menu/menu_record.h"

#include <gtest/gtest.h>

#include "game/text/text_lines.h"

namespace {

namespace S = MenuScreen;

// Each parent is fixed by the screen itself. The step returned to the caller also carries the side
// effects, and these belong to one screen each: settings are stored on leaving Settings, and the
// banner is hidden on leaving Statistics.
TEST(MenuBack, EveryScreenLeadsToItsParent) {
  struct Case {
    int from;
    int to;
  };
  const Case cases[] = {
      {S::Campaigns, S::Main},           {S::SurvivalScenes, S::Main},      {S::FreeFlightScenes, S::Main},
      {S::Hangar, S::Main},              {S::Settings, S::Main},            {S::Credits, S::Settings},
      {S::Statistics, S::Main},          {S::Missions, S::Campaigns},       {S::MissionHangar, S::Missions},
      {S::MissionUpgrades, S::MissionHangar}, {S::SurvivalHangar, S::SurvivalScenes},
      {S::SurvivalUpgrades, S::SurvivalHangar}, {S::FreeFlightHangar, S::FreeFlightScenes},
      {S::FreeFlightUpgrades, S::FreeFlightHangar}, {S::HangarUpgrades, S::Hangar},
  };
  for (const Case& c : cases) {
    MenuRecord r;
    r.menuID = c.from;
    // No row of the table expects 99, so the checks below show that the way back comes from the
    // screen and not from this field, and that the field is then overwritten.
    r.menuBackID = 99;
    const BackStep step = r.Back(false);
    EXPECT_EQ(step.show, c.to) << "from " << c.from;
    EXPECT_EQ(r.menuID, c.to) << "from " << c.from;
    EXPECT_EQ(r.menuBackID, c.to) << "from " << c.from;
    EXPECT_FALSE(step.closeDialog || step.quitDialog) << "from " << c.from;
    EXPECT_EQ(step.storeSettings, c.from == S::Settings) << "from " << c.from;
    EXPECT_EQ(step.hideBanner, c.from == S::Statistics) << "from " << c.from;
  }
}

// The store can be opened from several places and has no fixed parent, so menuBackID decides.
// Numbers that Back does not know, such as 8 and 99, take the same way.
TEST(MenuBack, StoreAndUnknownScreensReturnWhereTheyWereOpenedFrom) {
  for (int from : {S::Store, 8, 99}) {
    MenuRecord r;
    r.menuID = from;
    r.menuBackID = S::Statistics;
    EXPECT_EQ(r.Back(false).show, S::Statistics) << from;
    EXPECT_EQ(r.menuID, S::Statistics) << from;
  }
}

// A new record stands on the main screen, which has nothing above it, so Back can only ask the
// question. The argument says whether a dialog is open, and an open dialog is dealt with before
// any change of screen.
TEST(MenuBack, MainScreenAsksToQuitAndStaysOnTheMainScreen) {
  MenuRecord r;
  const BackStep step = r.Back(false);
  EXPECT_TRUE(step.quitDialog);
  EXPECT_EQ(step.show, S::Main);
  EXPECT_EQ(r.menuID, S::Main);
  // Back again, with the question up, only closes it.
  const BackStep again = r.Back(true);
  EXPECT_TRUE(again.closeDialog);
  EXPECT_FALSE(again.quitDialog);
  EXPECT_EQ(r.menuID, S::Main);
}

TEST(MenuBack, ClosingADialogLeavesTheScreenAndResumesWhatWaitedForIt) {
  MenuRecord stats;
  stats.menuID = S::Statistics;
  const BackStep onStats = stats.Back(true);
  EXPECT_TRUE(onStats.closeDialog);
  EXPECT_TRUE(onStats.showBanner);
  EXPECT_EQ(stats.menuID, S::Statistics);

  MenuRecord reward;
  // With rewardState at 4 on the mission list, closing the dialog moves rewardCount on from 5 to
  // 31 at once, without waiting for the steps in between.
  reward.menuID = S::Missions;
  reward.rewardState = 4;
  reward.rewardCount = 5;
  EXPECT_TRUE(reward.Back(true).closeDialog);
  EXPECT_EQ(reward.rewardCount, 31);
  EXPECT_EQ(reward.menuID, S::Missions);
}

// The flag overrides the normal parent, Settings, for one return. It has to be cleared, or credits
// opened later from Settings would lead to the campaigns as well.
TEST(MenuBack, CreditsAfterACampaignEndOnTheCampaignList) {
  MenuRecord r;
  r.menuID = S::Credits;
  r.isEndCredit = true;
  EXPECT_EQ(r.Back(false).show, S::Campaigns);
  EXPECT_FALSE(r.isEndCredit);
}

TEST(MenuScreens, OpeningScreenAndTitles) {
  for (int stored : {S::Main, S::SurvivalScenes, S::FreeFlightScenes, S::Missions})
    EXPECT_EQ(MenuRecord::OpeningScreen(stored), stored);
  // A stored screen is accepted only if it is one of the four above. Anything else, including real
  // screens such as the hangar and numbers that name none, opens the main screen.
  for (int stored : {S::Hangar, S::Settings, S::Store, 11, 42, -7, 1000})
    EXPECT_EQ(MenuRecord::OpeningScreen(stored), S::Main) << stored;

  EXPECT_EQ(ScreenTitleLine(S::Main, 0), -1);
  EXPECT_EQ(ScreenTitleLine(S::Settings, 0), MenuLine::TitleSettings);
  EXPECT_EQ(ScreenTitleLine(S::Statistics, 0), MenuLine::TitleStatistics);
  EXPECT_EQ(ScreenTitleLine(S::Credits, 0), MenuLine::TitleCredits);
  EXPECT_EQ(ScreenTitleLine(S::Missions, 0), MenuLine::TitleCampaign0);
  EXPECT_EQ(ScreenTitleLine(S::Missions, 2), MenuLine::TitleCampaign2);
  EXPECT_EQ(ScreenTitleLine(S::HangarUpgrades, 0), MenuLine::TitleUpgrades);
  EXPECT_EQ(ScreenTitleLine(S::Store, 0), MenuLine::TitleStore);
}

// Each update takes one sixtieth off the black. After 59 updates 1/60 is left, and the 60th
// reports FadedIn, once, and goes idle.
TEST(MenuFade, FadesInOverSixtyFrames) {
  MenuRecord r;
  r.StartFadeIn();
  EXPECT_FLOAT_EQ(r.FadeAlpha(), 1);
  for (int frame = 1; frame < 60; ++frame) ASSERT_EQ(r.UpdateFade(), FadeEvent::None) << frame;
  EXPECT_NEAR(r.FadeAlpha(), 1.0f / 60, 1e-6);
  EXPECT_EQ(r.UpdateFade(), FadeEvent::FadedIn);
  EXPECT_EQ(r.fadeDir, FadeDir::Idle);
  EXPECT_EQ(r.UpdateFade(), FadeEvent::None);
  EXPECT_FLOAT_EQ(r.FadeAlpha(), 0);
}

TEST(MenuFade, LaunchShowsTheLaunchScreenWhenBlackAndLoadsTheFlight300FramesLater) {
  MenuRecord r;
  r.StartLaunchFade();
  // The last frame on which each event came is kept and the loop runs on to 400, so an event that
  // was reported a second time would change the number and fail the test.
  int launchScreen = -1, load = -1;
  for (int frame = 1; frame <= 400; ++frame) {
    const FadeEvent e = r.UpdateFade();
    if (e == FadeEvent::LaunchScreen) launchScreen = frame;
    if (e == FadeEvent::LoadMission) load = frame;
    // Halfway into the fade: 30 of 60 frames give an alpha of 0.5.
    if (frame == 30) {
      EXPECT_FLOAT_EQ(r.FadeAlpha(), 0.5f);
    }
  }
  EXPECT_EQ(launchScreen, 60);
  EXPECT_EQ(load, 360);
  EXPECT_EQ(r.fadeDir, FadeDir::Idle);
  EXPECT_FLOAT_EQ(r.FadeAlpha(), 1);  // black until the flight's scene replaces the menu
}

TEST(MenuCredits, RiseAndFadeInUntilPastTheTop) {
  MenuRecord r;
  r.StartCredits();
  EXPECT_FLOAT_EQ(r.creditY, 320);
  EXPECT_FLOAT_EQ(r.creditAlpha, 0);
  // The limit in the loop below keeps the test from hanging if the credits never reach the top.
  int frames = 0;
  while (!r.UpdateCredits(0.02f) && frames < 10000) ++frames;
  // (2150 - 320) / 60 per second = 30.5 s = 1525 frames of 0.02 s.
  EXPECT_NEAR(frames, 1525, 2);
  // The fade-in stops at 0.78 and does not go on to 1, however long the credits roll.
  EXPECT_FLOAT_EQ(r.creditAlpha, 0.78f);
  MenuRecord early;
  early.StartCredits();
  // One step of a whole second: the text rises by 60, from 320 to 380, and the alpha has reached
  // 0.5.
  early.UpdateCredits(1.0f);
  EXPECT_FLOAT_EQ(early.creditAlpha, 0.5f);
  EXPECT_FLOAT_EQ(early.creditY, 380);
}

// Drags the pointer by dx pixels a frame for n frames, then lets go.
void Fling(MenuRecord& r, float dx, int n) {
  OrbitInput in;
  in.frameTime = 0.02f;
  in.pointer = {600, 300};
  in.pointerWentDown = true;
  // The press gets an update of its own ahead of DragBegin, so the moves in the loop start from a
  // pointer position the record has already seen.
  r.UpdateOrbit(in);
  in.pointerWentDown = false;
  r.DragBegin();
  for (int i = 0; i < n; ++i) {
    in.pointer.x += dx;
    r.UpdateOrbit(in);
  }
  r.DragEnd();
}

// On the main screen the direction of the drag stays in dir after the release, and the camera goes
// on circling that way at its automatic speed.
TEST(MenuOrbit, AFlingOnTheMainScreenKeepsCirclingThatWay) {
  MenuRecord r;
  r.OrbitHome();
  Fling(r, -8, 10);
  EXPECT_EQ(r.dir, -1);
  const float yaw = r.orbitYaw;
  OrbitInput idle;
  idle.frameTime = 0.02f;
  // The fling ended here: 600 - 10 * 8 = 520. With the pointer left in place the idle updates add
  // no movement of their own.
  idle.pointer = {520, 300};
  // 200 updates of 0.02 s are 4 s, or about 40 degrees at 10 degrees a second, so the 20 asked for
  // below leaves plenty of room. A single update turns by 10 * 0.02 = 0.2 degrees.
  for (int i = 0; i < 200; ++i) r.UpdateOrbit(idle);
  EXPECT_LT(r.orbitYaw, yaw - 20);            // still turning the way it was flung
  EXPECT_NEAR(r.orbitXY.x, -0.2f, 1e-3);      // at the automatic 10 degrees a second
}

// The same gesture on any screen but the main one leaves dir at 0. The camera may still run out
// for a while, hence the 300 updates before the yaw is compared across one more.
TEST(MenuOrbit, ADragOnAnotherScreenStopsTheOrbit) {
  MenuRecord r;
  r.OrbitHome();
  r.menuID = S::Settings;
  Fling(r, 8, 10);
  EXPECT_EQ(r.dir, 0);
  OrbitInput idle;
  idle.frameTime = 0.02f;
  for (int i = 0; i < 300; ++i) r.UpdateOrbit(idle);
  const float yaw = r.orbitYaw;
  r.UpdateOrbit(idle);
  EXPECT_NEAR(r.orbitYaw, yaw, 1e-4);
}

TEST(MenuOrbit, PitchStaysWithinZeroAndFortyAndTheCameraSettlesAtItsDistance) {
  MenuRecord r;
  r.OrbitHome();
  OrbitInput in;
  in.frameTime = 0.02f;
  in.pointerWentDown = true;
  r.UpdateOrbit(in);
  in.pointerWentDown = false;
  r.DragBegin();
  // 50 moves of 30 pixels push far past the upper limit. The loop after it makes twice as many the
  // other way, so the lower limit is reached from the upper one as well.
  for (int i = 0; i < 50; ++i) {
    in.pointer.y -= 30;  // down the screen: the pitch rises
    r.UpdateOrbit(in);
  }
  EXPECT_FLOAT_EQ(r.orbitPitch, 40);
  for (int i = 0; i < 100; ++i) {
    in.pointer.y += 30;
    r.UpdateOrbit(in);
  }
  EXPECT_FLOAT_EQ(r.orbitPitch, 0);
  r.DragEnd();
  OrbitInput chase;
  chase.frameTime = 0.02f;
  chase.thirdCamZ = -14;
  chase.groundOffsetY = 1.5f;
  // The camera approaches its distance and height gradually, so 40 seconds' worth of updates pass
  // before the values are compared: -14 * 1.5 = -21.
  for (int i = 0; i < 2000; ++i) r.UpdateOrbit(chase);
  EXPECT_NEAR(r.camDepth, -21, 0.01);  // 1.5 chase distances
  EXPECT_NEAR(r.orbitHeight, 1.5f, 0.01);
  chase.thirdCamZ = -40;
  // Here 1.5 * -40 would be -60, but the distance is held at -36.
  for (int i = 0; i < 2000; ++i) r.UpdateOrbit(chase);
  EXPECT_NEAR(r.camDepth, -36, 0.01);  // a long chase distance is capped
}

// frameCount runs from 0 to 29, and the 30th step sets it back to 0. Other code can use that
// moment for work that need not be done at every step.
TEST(MenuRecordSteps, FrameCountAndRewardCounter) {
  MenuRecord r;
  for (int i = 0; i < 29; ++i) r.FixedStep();
  EXPECT_EQ(r.frameCount, 29);
  r.FixedStep();
  EXPECT_EQ(r.frameCount, 0);
  EXPECT_EQ(r.rewardCount, 0);  // only on the mission list
  r.menuID = S::Missions;
  // On the right screen but in state 3 the step counts nothing. Only the one taken in state 4
  // does, so the counter ends at 1 and not at 2.
  r.rewardState = 3;
  r.FixedStep();
  r.rewardState = 4;
  r.FixedStep();
  EXPECT_EQ(r.rewardCount, 1);
}

// The two control toggles form a group, so a change sends one "on" and one "off". Only "on" may
// set the mode, 1 for touch and 0 for tilt, or the order of the two calls would decide the result.
TEST(MenuRecordSettings, SwitchesAndVolume) {
  MenuRecord r;
  r.ToggleTouch(true);
  EXPECT_EQ(r.controlMode, 1);
  r.ToggleTilt(false);  // a toggle going off in the group changes nothing
  EXPECT_EQ(r.controlMode, 1);
  r.ToggleTilt(true);
  EXPECT_EQ(r.controlMode, 0);
  r.ToggleInvertY(true);
  r.ToggleIGM(true);
  r.ToggleRPM(false);
  EXPECT_EQ(r.invertY, 1);
  EXPECT_EQ(r.IGM, 1);
  EXPECT_EQ(r.RPM, 0);
  // Values outside 0 to 1 are moved to the nearer end, so 1.5 becomes 1 and -1 becomes 0.
  r.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(r.volume_music, 1);
  r.SetVolume(-1);
  EXPECT_FLOAT_EQ(r.volume_music, 0);
  r.SetVolume(0.25f);
  // NaN fails every ordered comparison, so limiting the range does not deal with it. It has to be
  // ignored, and the 0.25 set just before stays.
  r.SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(r.volume_music, 0.25f);
}

}  // namespace
