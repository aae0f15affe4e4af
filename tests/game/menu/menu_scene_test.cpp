// The start-up scenes and the menu of the game's own assets, run headless and driven by menu
// scripts the way a player clicks: the agreement once and the health notice every launch, the
// rotating title pictures, the offer box, every menu screen and its way back, the settings kept
// from one run to the next, and the layout at the window shapes the game supports.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_navigator.h"
#include "game/menu/statistics_text.h"
#include "game/mission/launch_keys.h"
#include "game/startup/box_ui.h"
#include "game/startup/picture.h"
#include "game/startup/splash.h"
#include "support/flight_scenes.h"
#include "support/menu_scenes.h"

namespace {

using menu_test::World;

constexpr int kFramesPerSecond = 50;  // headless frames are 0.02 s

TEST(StartUp, AFreshPlayerAgreesOnceAndSeesTheHealthNoticeEveryLaunch) {
  auto store = eng::KeyValueStore::in_memory();
  {
    World w(store.get());
    w.Open("Agreement");
    // Declining keeps the agreement up and stores nothing.
    EXPECT_EQ(w.Run("expect shown AgreePanel\n"
                    "expect hidden HealthPanel\n"
                    "click Decline\n"
                    "wait 200\n"
                    "expect shown AgreePanel\n"),
              "");
    // The key "1001" records the agreement. It must be absent after Decline, not merely 0, and
    // becomes 1 only once Agree has been clicked.
    EXPECT_FALSE(store->has("1001"));
    EXPECT_EQ(w.Run("click Agree\n"
                    "expect hidden AgreePanel\n"
                    "expect shown HealthPanel\n"
                    "scene Splash 200\n"
                    "scene MainMenu 400\n"
                    "expect menuID 0\n"
                    "expect shown Main/Fly/Campaigns\n"),
              "");
    EXPECT_EQ(store->get_int("1001", 0), 1);
    EXPECT_EQ(w.ads.boxOffers, 1) << "the splash asks for the offer box as the menu comes";
    EXPECT_FALSE(w.ads.loadingPanel) << "the scenes hide the compliance service's loading panel";
  }
  {
    // The first World is gone by now, so the agreement is skipped purely because of the stored
    // "1001". Three seconds are 150 frames: the notice must still be up after 140, and the splash
    // must come within the next 20.
    World w(store.get());  // the next launch
    w.Open("Agreement");
    EXPECT_EQ(w.Run("expect hidden AgreePanel\n"
                    "expect shown HealthPanel\n"
                    "wait 140\n"
                    "expect shown HealthPanel\n"
                    "scene Splash 20\n"),
              "")
        << "the health notice stays three seconds";
  }
}

TEST(StartUp, EachLaunchShowsTheNextTitlePicture) {
  auto store = eng::KeyValueStore::in_memory();
  // Four launches over three pictures, so the last one proves that the rotation wraps from 2 back
  // to 0.
  const int expected[] = {0, 1, 2, 0};
  for (int picture : expected) {
    // A new World for each turn of the loop is a new launch. The store outside the loop is what
    // carries the rotation on.
    World w(store.get());
    w.Open("Splash");
    const Splash* splash = w.scene().find_object_of_type<Splash>(true);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->splash_i, picture);
    // The store already holds the picture for the next launch while this one is on show. After
    // picture 2 that is (2 + 1) % 3 = 0. The fallback of -1 makes a missing key fail.
    EXPECT_EQ(store->get_int("splash_i", -1), (picture + 1) % 3);
  }
}

TEST(StartUp, TheSplashHandsOverToTheMenuAfterItsFrames) {
  auto store = eng::KeyValueStore::in_memory();
  store->set_int(LaunchKeyName::MenuID, 7);
  World w(store.get());
  w.Open("Splash");
  // Stops ten frames short of the hand-over to show that the splash does not leave early. The
  // script then allows 20 frames, which puts the expected moment in the middle of the window.
  w.Frames(Splash::kMenuAt - 10);
  EXPECT_EQ(w.scene().name(), "Splash");
  EXPECT_EQ(w.Run("scene MainMenu 20\nexpect menuID 0\n"), "") << "the splash stores MenuID 0 before the menu opens";
}

TEST(OfferBox, TheBoxTheSplashAsksForOpensOverTheMenu) {
  auto store = eng::KeyValueStore::in_memory();
  // With the agreement already stored the launch runs through to the menu without a click, so the
  // script only has to wait for the scene.
  store->set_int("1001", 1);
  World w(store.get());
  w.ads.fill = true;  // the player opens the offered box
  w.Open("Agreement");  // its manager lives through the loads of the splash and the menu
  EXPECT_EQ(w.Run("scene MainMenu\nwait 2\nexpect shown OpenBox\nclick OpenBox/Panel/Box\n"), "");
}

TEST(OfferBox, AsksEveryTwoMinutesFromThreeMinutesOn) {
  World w;
  w.scene().instantiate(flight_test::load("startup/box_ui"));
  // One frame lets the new object start before the timing begins.
  w.Frames(1);
  // Each offer is bracketed by ten frames on either side. The first is due at 180 * 50 = 9000
  // frames, so there must be none after 8990 and one after 9010.
  w.Frames(180 * kFramesPerSecond - 10);
  EXPECT_EQ(w.ads.boxOffers, 0);
  w.Frames(20);
  EXPECT_EQ(w.ads.boxOffers, 1);
  // The count stands at 9010 frames, and 5980 more make 14990, ten short of the second offer at
  // 9000 + 6000 = 15000. The last 20 frames step over it.
  w.Frames(120 * kFramesPerSecond - 20);
  EXPECT_EQ(w.ads.boxOffers, 1);
  w.Frames(20);
  EXPECT_EQ(w.ads.boxOffers, 2);
}

TEST(OfferBox, OpenedBoxFillsByPressesAndEndsInTheRewardedVideo) {
  World w;
  w.ads.fill = true;
  w.scene().instantiate(flight_test::load("startup/box_ui"));
  w.Frames(1);
  ASSERT_NE(BoxUiManager::instance(), nullptr);
  // A message with other content must leave the box closed. This is checked before the real offer,
  // while a hidden box still means something.
  BoxUiManager::instance()->OnMessage("something else");
  w.Frames(1);
  EXPECT_EQ(w.Run("expect hidden OpenBox\n"), "") << "only the service's \"1001\" opens the box";
  w.ads.ShowBoxOffer();  // the service answers with the player's opening of the box
  w.Frames(1);
  ASSERT_EQ(w.Run("expect shown OpenBox\n"), "");
  const OpenBoxFormSrc* form = w.scene().find_object_of_type<OpenBoxFormSrc>(true);
  ASSERT_NE(form, nullptr);
  // Both values are drawn at random, so the test can only hold them to their ranges. The bounds on
  // the number of presses below follow from these ranges.
  EXPECT_GE(form->AdCanShowFill, 0.3f);
  EXPECT_LE(form->AdCanShowFill, 0.7f);
  EXPECT_GE(form->randomFill, 0.05f);
  EXPECT_LE(form->randomFill, 0.5f);
  int presses = 0;
  // Presses until a video is asked for. The limit of 20 ends the loop if the box never fills, and
  // the checks after it then fail instead of the test hanging.
  while (presses < 20 && w.ads.videos.empty()) {
    ASSERT_EQ(w.Run("click OpenBox/Panel/Box\n"), "") << "after " << presses << " presses";
    presses += 1;
  }
  EXPECT_GE(presses, 1);
  // The slowest case is a threshold of 0.7 filled in steps of 0.05, which takes 14 presses. The
  // quickest, 0.3 with a step of 0.5, needs one.
  EXPECT_LE(presses, 14);
  // Must be an ASSERT, because the next line reads element 0.
  ASSERT_EQ(w.ads.videos.size(), 1u);
  EXPECT_EQ(w.ads.videos[0], "key_SetPlay1");
  EXPECT_EQ(w.Run("expect hidden OpenBox\n"), "");
}

// The whole menu, at the window shapes the game supports: every button the walk presses must be
// on screen and uncovered at its middle, or the script stops there.
class MenuWalk : public testing::TestWithParam<eng::Vec2> {};

TEST_P(MenuWalk, EveryScreenOpensAndLeadsBack) {
  World w(nullptr, GetParam());
  w.Open("MainMenu");
  // The walk reads menuID as 0 for the main screen, 1 campaigns, 5 settings, 6 credits and 7
  // statistics. Credits lead back to the settings, not to the main screen, so two Cancel keys are
  // needed from there. On the main screen the same key raises the quit question. The touch layout
  // is clicked twice so that it ends as it began.
  EXPECT_EQ(w.Run("expect menuID 0\n"
                  "expect hidden Header/Back\n"
                  "click Main/Fly/Campaigns\n"
                  "expect menuID 1\n"
                  "wait 1\n"
                  "expect shown Header/Back\n"
                  "expect shown Campaigns/Training\n"
                  "click Header/Back\n"
                  "expect menuID 0\n"
                  "click Main/More/Settings\n"
                  "expect menuID 5\n"
                  "click Tabs/Audio\n"
                  "expect shown AudioPage/IGM\n"
                  "expect hidden ControlsPage\n"
                  "click Tabs/Cloud\n"
                  "expect shown CloudPage/Status\n"
                  "click Tabs/Controls\n"
                  "expect shown ControlsPage/InvertY\n"
                  "expect shown ControlsPage/TouchLayout\n"
                  "click ControlsPage/TouchLayout\n"
                  "click ControlsPage/TouchLayout\n"
                  "click Footer/Credits\n"
                  "expect menuID 6\n"
                  "key Cancel\n"
                  "expect menuID 5\n"
                  "key Cancel\n"
                  "expect menuID 0\n"
                  "click Main/More/Statistics\n"
                  "expect menuID 7\n"
                  "expect shown Statistics/Box/Figures\n"
                  "key Cancel\n"
                  "expect menuID 0\n"
                  "key Cancel\n"
                  "expect shown Dialog/Box/QuitButtons\n"
                  "click QuitButtons/Cancel\n"
                  "expect hidden Dialog/Box\n"
                  "expect menuID 0\n"),
            "");
}

// The panels of the screen on show (the children of Menu/Screens/<screen>, the dialog's box) that
// reach past the window's edges, or (but for the main screen, whose title sits in the header)
// under the header.
std::string PanelsOutOfPlace(World& w) {
  // The rectangles read below come from the layout, so it has to be brought up to date before
  // anything is measured.
  w.scene().system<eng::UiSystem>().layout();
  const eng::GameObject* header = nullptr;
  for (eng::GameObject* go : w.scene().find_objects_of_type<eng::GameObject>(false))
    if (go->name == "Header" && go->active_in_hierarchy()) header = go;
  // The y axis points up, so the header's y is its lower edge. With no active header the limit
  // becomes the top of the window, and the header check then adds nothing to the window check.
  const float headerBottom = header ? ScreenRectOf(*header).y : w.screen.y;
  std::string out;
  for (eng::GameObject* go : w.scene().find_objects_of_type<eng::GameObject>(false)) {
    // Objects without a parent are skipped here because the next lines follow the parent without a
    // test.
    if (!go->active_in_hierarchy() || !go->transform().parent()) continue;
    const eng::GameObject& parent = go->transform().parent()->game_object();
    const eng::Transform* grand = parent.transform().parent();
    // A screen's panel is recognised by its grandparent: Screens, then the screen, then the panel.
    // Deeper widgets are not measured on their own.
    const bool screenPanel = grand && grand->game_object().name == "Screens";
    const bool dialogBox = go->name == "Box" && parent.name == "Dialog";
    if (!screenPanel && !dialogBox) continue;
    const eng::Rect r = ScreenRectOf(*go);
    const std::string name = parent.name + "/" + go->name;
    constexpr float kSlack = 0.5f;  // pixels: the canvas's scaling rounds
    // A panel gets at most one message, and leaving the window comes first. The dialog's box is
    // held to the window only, since it may lie over the header.
    if (r.x < -kSlack || r.y < -kSlack || r.x_max() > w.screen.x + kSlack || r.y_max() > w.screen.y + kSlack)
      out += name + " leaves the window; ";
    else if (parent.name != "Main" && !dialogBox && r.y_max() > headerBottom + kSlack)
      out += name + " is under the header; ";
  }
  // Empty when every panel is in place; otherwise it names each offender, so one failure shows
  // them all.
  return out;
}

TEST_P(MenuWalk, EveryPanelLiesWithinTheWindowAndBelowTheHeader) {
  World w(nullptr, GetParam());
  w.Open("MainMenu");
  // Each screen by the clicks that open it; the back key returns as many times.
  const std::vector<std::vector<const char*>> screens = {
      {"Main/Fly/Campaigns"}, {"Main/More/Settings"}, {"Main/More/Statistics"}, {"Main/Fly/Campaigns", "Training/Fly"},
      {"Main/Fly/Survival"},  {"Main/Fly/Hangar"},    {"Main/Fly/Campaigns", "Training/Fly", "Missions/Open/Fly"},
      {"Main/More/Store"}};
  EXPECT_EQ(PanelsOutOfPlace(w), "") << "main";
  for (const auto& clicks : screens) {
    // Builds the way in and the way out together, one Cancel for each click. The missions screen,
    // for example, takes two clicks and so two Cancel keys.
    std::string open, back;
    for (const char* button : clicks) {
      open += std::string("click ") + button + "\n";
      back += "key Cancel\n";
    }
    // An ASSERT, because after a failed click the measurement would be of the wrong screen,
    // reported under this one's name.
    ASSERT_EQ(w.Run(open + "wait 1\n"), "");
    EXPECT_EQ(PanelsOutOfPlace(w), "") << clicks.back();
    // Each entry's clicks start from the main screen, so the menu has to be back there before the
    // next turn.
    ASSERT_EQ(w.Run(back), "");
  }
  ASSERT_EQ(w.Run("click Main/More/Settings\nclick Footer/Credits\nwait 1\n"), "");
  EXPECT_EQ(PanelsOutOfPlace(w), "") << "credits";
  // The three Cancel keys go from the credits to the settings, from there to the main screen, and
  // then raise the quit question.
  ASSERT_EQ(w.Run("key Cancel\nkey Cancel\nkey Cancel\nexpect shown Dialog/Box\n"), "");
  EXPECT_EQ(PanelsOutOfPlace(w), "") << "the quit question";
}

// Runs every MenuWalk test once for each shape, from 4:3 at 1024x768 to 20:9 at 2400x1080. A new
// shape is added to this list and needs no other change.
INSTANTIATE_TEST_SUITE_P(WindowShapes, MenuWalk,
                         testing::Values(eng::Vec2{1280, 720}, eng::Vec2{1920, 1080}, eng::Vec2{2400, 1080},
                                         eng::Vec2{1280, 590}, eng::Vec2{1024, 768}),
                         [](const testing::TestParamInfo<eng::Vec2>& i) {
                           // Names the case by its size, such as 1280x720. The casts matter:
                           // std::to_string on a float would give 1280.000000, and a test name may
                           // not contain a dot.
                           return std::to_string(static_cast<int>(i.param.x)) + "x" +
                                  std::to_string(static_cast<int>(i.param.y));
                         });

TEST(MenuKeys, ArrowsReturnAndEscapeReachTheScreens) {
  World w;
  w.Open("MainMenu");
  // A key pressed while no focus frame is up only shows the frame and neither moves nor presses.
  // That is why each return to the main screen is followed by one extra key before the moves are
  // counted. After the settings close, the focus comes back in the bottom row, and one step right
  // reaches the statistics.
  EXPECT_EQ(w.Run("key UIDown\n"  // the first key shows the focus, on the top left
                  "expect shown FocusFrame\n"
                  "key Submit\n"
                  "expect menuID 1\n"
                  "key Cancel\n"
                  "key UIDown\n"  // shows the focus again, on the campaigns
                  "key UIDown\n"
                  "key UIDown\n"
                  "key UIDown\n"
                  "key UIDown\n"  // past survival, free flight and the hangar: the bottom row
                  "key Submit\n"
                  "expect menuID 5\n"
                  "key Cancel\n"
                  "key UIDown\n"
                  "key UIRight\n"
                  "key Submit\n"
                  "expect menuID 7\n"
                  "key Cancel\n"
                  "key Cancel\n"
                  "expect shown Dialog/Box/QuitButtons\n"
                  "wait 1\n"
                  "expect hidden FocusFrame\n"  // the covered button lost the focus
                  "key Submit\n"              // shows the focus in the dialog, presses nothing
                  "expect shown Dialog/Box/QuitButtons\n"
                  "key Cancel\n"
                  "expect hidden Dialog/Box\n"),
            "");
}

TEST(MenuCredits, FromTheSettingsTheyRollToTheEndAndReturnThere) {
  World w;
  w.Open("MainMenu");
  // Distance over speed gives the length of the roll in seconds. Taking it from the menu's own
  // constants keeps the test right if the speed or the text's length changes.
  const float rollSeconds = (MenuRecord::kCreditEndY - MenuRecord::kCreditStartY) / MenuRecord::kCreditRise;
  const int rollFrames = static_cast<int>(rollSeconds * kFramesPerSecond);
  // Checks 20 frames before the computed end and, after 40 more, 20 frames past it. The margin
  // also absorbs the fraction lost when rollFrames is cut to a whole number.
  EXPECT_EQ(w.Run("click Main/More/Settings\nclick Footer/Credits\nwait " + std::to_string(rollFrames - 20) +
                  "\nexpect menuID 6\nwait 40\nexpect menuID 5\n"),
            "");
}

TEST(MenuSettings, ChangedOnTheScreenAndKeptForTheNextRun) {
  auto store = eng::KeyValueStore::in_memory();
  {
    World w(store.get());
    w.Open("MainMenu");
    ASSERT_EQ(w.Run("click Main/More/Settings\n"
                    "click ControlsPage/InvertY\n"
                    "click ControlsPage/MouseFlight\n"
                    "click ControlsPage/TouchLayout\n"
                    "click ControlsPage/TouchLayout\n"
                    "click Tabs/Audio\n"
                    "click AudioPage/IGM\n"
                    "click AudioPage/RPM\n"
                    "drag Volume/Slider -300 0 10\n"),
              "");
    // Read while the settings are still open: the clicks have already changed the menu's values,
    // though nothing has reached the store yet.
    const MenuControl& menu = w.Menu();
    EXPECT_EQ(menu.invertY, 1);
    EXPECT_EQ(menu.mouseFlight, 1);
    EXPECT_EQ(menu.touchLayout, 0) << "clicked on and off again";
    EXPECT_EQ(menu.IGM, 1);
    EXPECT_EQ(menu.RPM, 0);
    // Only a bound is checked, as the exact value depends on where the drag ends. The stored
    // volume is later compared with this same field.
    EXPECT_LT(menu.volume_music, 0.3f);
    EXPECT_FALSE(store->has("InvertY")) << "the settings are stored when the screen is left";
    EXPECT_FALSE(store->has("MouseFlight"));
    // Leaving the screen is what writes the settings, so the store is read only after this step.
    ASSERT_EQ(w.Run("key Cancel\nexpect menuID 0\n"), "");
    EXPECT_EQ(store->get_int("InvertY", -1), 1);
    EXPECT_EQ(store->get_int("MouseFlight", -1), 1) << "the key a flight reads for mouse flight";
    EXPECT_EQ(store->get_int("TouchLayout", -1), 0);
    EXPECT_EQ(store->get_int("IGM", -1), 1);
    EXPECT_EQ(store->get_int("RPM", -1), 0);
    EXPECT_FLOAT_EQ(store->get_float("volume_music", -1), menu.volume_music);
  }
  {
    World w(store.get());  // the next run on the same player's data
    w.Open("MainMenu");
    MenuControl& menu = w.Menu();
    EXPECT_EQ(menu.invertY, 1);
    EXPECT_EQ(menu.IGM, 1);
    EXPECT_EQ(menu.RPM, 0);
    // The values alone are not enough: the widgets must show them too, or the player would see
    // switches that disagree with the settings in force.
    EXPECT_TRUE(menu.toggleInvertY->is_on());
    EXPECT_TRUE(menu.toggleMouseFlight->is_on());
    EXPECT_FALSE(menu.toggleTouchLayout->is_on());
    EXPECT_TRUE(menu.toggleIGM->is_on());
    EXPECT_FALSE(menu.toggleRPM->is_on());
    EXPECT_FLOAT_EQ(menu.barVolume->value(), menu.volume_music);
  }
}

TEST(MenuStart, WritesTheControlModeEveryStartAndRepairsDamagedSettings) {
  {
    auto store = eng::KeyValueStore::in_memory();  // a new player: the scene's control mode
    World w(store.get());
    w.Open("MainMenu");
    // The mode is written although the player touched nothing. The fallback of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(store->get_int("ControlMode", -1), 0);
  }
  {
    auto store = eng::KeyValueStore::in_memory();  // the player chose the on-screen stick
    store->set_int("ControlMode", 1);
    World w(store.get());
    w.Open("MainMenu");
    // A valid choice must survive the write at the start, and the toggle with the same index as
    // the mode must be the one switched on.
    EXPECT_EQ(store->get_int("ControlMode", -1), 1);
    EXPECT_TRUE(w.Menu().toggleCMode[1]->is_on());
    EXPECT_FALSE(w.Menu().toggleCMode[0]->is_on());
  }
  auto store = eng::KeyValueStore::in_memory();
  // Three kinds of damage: a number outside the known modes, text where a number belongs, and a
  // volume above its range. They come back as 0, 0 and 0.6.
  store->set_int("ControlMode", 5);
  store->set_string("InvertY", "sideways");
  store->set_float("volume_music", 4.0f);
  World w(store.get());
  w.Open("MainMenu");
  // The repair has to reach the store as well as the menu, because other code reads these keys
  // directly.
  EXPECT_EQ(store->get_int("ControlMode", -1), 0);
  EXPECT_EQ(store->get_int("InvertY", -1), 0);
  EXPECT_FLOAT_EQ(store->get_float("volume_music", -1), 0.6f);
  EXPECT_EQ(w.Menu().invertY, 0);
  EXPECT_FLOAT_EQ(w.Menu().barVolume->value(), 0.6f);
}

TEST(MenuStart, OpensTheScreenTheFlightNamesAndForgetsIt) {
  struct Case {
    int stored;
    int opens;
  };
  // Of these values only 2, 3 and 10 open the screen they name. The others, including 7, which is
  // a real screen, and the negative one, fall back to the main screen.
  const Case cases[] = {{0, 0}, {4, 0}, {7, 0}, {10, 10}, {2, 2}, {3, 3}, {-5, 0}};
  for (const Case& c : cases) {
    auto store = eng::KeyValueStore::in_memory();
    store->set_int(LaunchKeyName::MenuID, c.stored);
    World w(store.get());
    w.Open("MainMenu");
    EXPECT_EQ(w.Menu().menuID, c.opens) << "MenuID " << c.stored;
    // The request is used up whether or not it was honoured, so the next start opens the main
    // screen.
    EXPECT_EQ(store->get_int(LaunchKeyName::MenuID, -1), 0) << "MenuID " << c.stored;
  }
}

// The launch a mission's start button begins: black after 60 frames, then the launch picture
// and the next tip for 300 frames, then the flight.
TEST(MenuLaunch, TheLaunchScreenShowsTheNextTipAndTheFlightLoads) {
  auto store = eng::KeyValueStore::in_memory();
  World w(store.get());
  w.Open("MainMenu");
  w.Frames(MenuRecord::kFadeFrames);  // the opening fade is over
  MenuControl& menu = w.Menu();
  menu.StartLaunchFade();
  // One frame short of black the launch picture must still be hidden; the single frame after it
  // brings the picture up. This pins the change to an exact frame.
  w.Frames(MenuRecord::kFadeFrames - 1);
  EXPECT_FALSE(menu.splashImage->game_object().active_in_hierarchy());
  w.Frames(1);
  EXPECT_TRUE(menu.splashImage->game_object().active_in_hierarchy());
  // The store is new, so the tips begin at 0, and the index kept for the next launch is already 1.
  EXPECT_EQ(menu.textTips->text, menu.menuText.Tip(0));
  EXPECT_EQ(store->get_int("tips_i", -1), 1);
  // kFadeFrames have passed since the launch began, so this brings the count to kLaunchScreenEnd -
  // 1, the last frame on which the menu is still loaded.
  w.Frames(MenuRecord::kLaunchScreenEnd - MenuRecord::kFadeFrames - 1);
  EXPECT_EQ(w.scene().name(), "MainMenu");
  w.Frames(1);
  EXPECT_EQ(w.scene().name(), "Mission");
}

TEST(MenuStatistics, TheScreenShowsTheRecordsFiguresWhenItOpens) {
  World w;
  w.Open("MainMenu");
  // 90061 seconds are 86400 + 3600 + 60 + 1: a day, an hour, a minute and a second, shown as
  // 1.01:01:01.
  GameData::gameSave.totalPlayTime = 90061;
  GameData::gameSave.planeKills = 1234;
  ASSERT_EQ(w.Run("click Main/More/Statistics\n"), "");
  const std::string shown = w.Menu().textStats->text;
  EXPECT_EQ(shown, StatisticsText(GameData::gameSave));
  EXPECT_NE(shown.find("1.01:01:01\n"), std::string::npos);
  EXPECT_NE(shown.find("1,234\n"), std::string::npos);
  // A change made behind the open screen must not show, since the text is built once on opening.
  GameData::gameSave.planeKills = 1235;
  w.Frames(5);
  EXPECT_EQ(w.Menu().textStats->text, shown) << "the figures do not refresh while the screen is up";
}

TEST(MenuContent, MissingLinesAndPicturesShowPlaceholders) {
  World w;
  w.Open("MainMenu");
  const std::string missing = w.Menu().Line(100000);
  EXPECT_FALSE(missing.empty());
  // The placeholder carries the number asked for, so a gap in the text can be traced from the
  // screen.
  EXPECT_NE(missing.find("100000"), std::string::npos) << missing;
  EXPECT_EQ(LoadPicture(Picture{"no_such_picture.jpg"}), PicturePlaceholder());
  // The counterpart to the check above: a picture that exists must not come back as the
  // placeholder, or that check would prove nothing.
  EXPECT_NE(LoadPicture(Picture{"title_0.jpg"}), PicturePlaceholder());
}

}  // namespace
