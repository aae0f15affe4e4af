// Setting a flight up: which resource a launch loads and what it refuses, the fuel a retry
// costs, the weapon buttons, the music piece, and the objective starts that fade or not.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/flight/airplane.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_choice.h"
#include "game/platform/platform.h"
#include "game/scenery/sky.h"
#include "game/text/static_line.h"
#include "support/flight_scenes.h"
#include "support/mission_scenes.h"

using mission_test::Line;
using mission_test::MissionWorld;

namespace {

// The position in this list is the meaning the cases below rely on: 0 to 2 are the campaigns, 3
// the free-flight maps, 4 the survival maps, and 5 the replacements used in campaign 0 when the
// control choice is 1. List 5 is shorter than campaign 0 on purpose, so that mission 2 has no
// replacement.
std::vector<MAPSTRINGS> Lists() {
  std::vector<MAPSTRINGS> lists(6);
  lists[0].names = {"c0m0", "c0m1", "c0m2"};
  lists[1].names = {"c1m0"};
  lists[2].names = {"c2m0"};
  lists[3].names = {"free0", "free1"};
  lists[4].names = {"surv0"};
  lists[5].names = {"stick0", "stick1"};
  return lists;
}

// Control 1 swaps a campaign 0 mission for the entry of list 5 at the same index: mission 1 gives
// stick1. Mission 2 has no entry there and falls back to c0m2, and campaign 1 ignores the control.
// Modes 15 and -1 load nothing, yet that is no error, so callers must look at both loads and
// error.
TEST(ChooseMission, PicksTheResourceByModeAndControls) {
  struct Case {
    int mode, mission, map, control;
    bool loads;
    std::string name;
  } cases[] = {
      {0, 1, 0, 1, true, "stick1"}, {0, 1, 0, 0, true, "c0m1"}, {0, 0, 0, 1, true, "stick0"},
      {0, 2, 0, 1, true, "c0m2"},   {1, 0, 0, 1, true, "c1m0"}, {20, 0, 1, 0, true, "free1"},
      {10, 0, 0, 0, true, "surv0"}, {15, 0, 0, 0, false, ""},   {-1, 0, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    std::array<int, 3> ids{c.mission, 0, 0};
    // A campaign's mission is read from the id slot of its own number, so mode 1 takes the second
    // slot.
    if (c.mode == 1) ids = {0, c.mission, 0};
    const MissionChoice m = ChooseMission(Lists(), c.mode, ids, c.map, c.control);
    EXPECT_TRUE(m.error.empty()) << m.error;
    EXPECT_EQ(m.loads, c.loads) << "mode " << c.mode;
    EXPECT_EQ(m.name, c.name) << "mode " << c.mode << " mission " << c.mission;
  }
}

// Mission 3 of a three-mission campaign is the first index past the end, and -1 covers the lower
// side. Mode 5 counts as a campaign that does not exist and gives an error, unlike modes 15 and -1
// above, which quietly load nothing.
TEST(ChooseMission, IndicesOutsideTheListsAreErrorsNamingThem) {
  struct Case {
    int mode, mission, map;
    const char* says;
  } cases[] = {{0, 3, 0, "mission of campaign 0 3"}, {20, 0, 2, "free-flight map 2"}, {10, 0, -1, "survival map -1"},
               {5, 0, 0, "campaign 5"}, {1, 7, 0, "mission of campaign 1 7"}};
  for (const Case& c : cases) {
    // The mission goes into both of the first two slots, so one table serves campaigns 0 and 1.
    std::array<int, 3> ids{c.mission, c.mission, 0};
    const MissionChoice m = ChooseMission(Lists(), c.mode, ids, c.map, 0);
    EXPECT_FALSE(m.loads);
    EXPECT_NE(m.error.find(c.says), std::string::npos) << m.error;
  }
  EXPECT_FALSE(ChooseMission({}, 0, {0, 0, 0}, 0, 0).error.empty()) << "no lists at all";
}

// The id slot follows the mode here too: mode 0 prices mission 2 from the first slot, mode 1
// mission 10 from the second. A result of 0 is a real price, that of free flight, while -1 means
// there is no table entry, so the two must not be treated alike.
TEST(FuelCost, FromTheMissionTableOrByMode) {
  GameData::Init();
  EXPECT_EQ(FuelCost(0, {2, 0, 0}), 3);
  EXPECT_EQ(FuelCost(1, {0, 10, 0}), 5);
  EXPECT_EQ(FuelCost(20, {0, 0, 0}), 0);
  EXPECT_EQ(FuelCost(10, {0, 0, 0}), 3);
  EXPECT_EQ(FuelCost(15, {0, 0, 0}), 3);
  EXPECT_EQ(FuelCost(0, {10, 0, 0}), -1) << "beyond the table";
}

// A refused flight goes back to the menu, on the page of its game mode.
TEST(MissionSetup, AMissingMissionIsRefusedByNameAndTheFlightGoesBackToTheMenu) {
  MissionWorld w;
  int quits = 0;
  // The hook holds a reference to a local, so it has to be cleared before quits goes out of scope.
  Platform::Shell().requestQuit = [&] { quits += 1; };
  eng::set_asset_library(&flight_test::assets());
  w.gc->isTest = false;
  w.gc->mapStrings = Lists();
  w.gc->mapStrings[0].names[0] = "not_authored_yet";
  w.launch();
  // The library is a process-wide pointer; it is put back before the checks so that later tests do
  // not inherit it.
  eng::set_asset_library(nullptr);
  Platform::Shell().requestQuit = nullptr;
  EXPECT_NE(w.gc->refusedMission.find("Missions/not_authored_yet"), std::string::npos) << w.gc->refusedMission;
  EXPECT_EQ(w.gc->player.get(), nullptr);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(w.gc->scene().pending_load(), "MainMenu");
  // The fallback of -1 tells a key that was never written from a stored page.
  EXPECT_EQ(w.store->get_int(LaunchKeyName::MenuID, -1), 10) << "the campaign's mission list";
  w.step(3);  // a refused flight runs no loop
  // A launched flight stands at state 2; staying at 1 shows that the steps did not start it.
  EXPECT_EQ(w.gc->gameState, 1);
}

// Each round spoils one choice and leaves the other as the world sets it up, so the refusal can be
// pinned to the plane or to the sky by the index it names.
TEST(MissionSetup, MissingPlaneOrSkyIsRefused) {
  for (bool plane : {true, false}) {
    MissionWorld w;
    w.add(8);
    if (plane) w.store->set_int(LaunchKeyName::PlaneID, 13);
    else w.mission->skyID = 3;
    w.launch();
    EXPECT_NE(w.gc->refusedMission.find(plane ? "plane 13" : "sky 3"), std::string::npos) << w.gc->refusedMission;
  }
}

// A map may bring its own version of a sky choice: survival and free flight fly it in place of
// the scene's; a campaign mission keeps the scene's sky its definition names. The skies are
// told apart by their fog.
TEST(MissionSetup, AMapsOwnSkyReplacesTheChosenOneInTheMapModes) {
  constexpr float kScene = 0.00015f, kOwnFirst = 0.0003f, kOwnSecond = 0.0004f;
  // The own sky counts only at the chosen index: with sky 0 chosen, an own second sky alone leaves
  // the scene's in place. Sky 1 with no own second sky is refused, because the scene has none to
  // offer for it either.
  struct Case {
    int mode, skyID;
    bool ownFirst, ownSecond;
    float fog;  // the flown sky's; 0: refused
  } cases[] = {{20, 0, true, false, kOwnFirst},  {10, 0, true, false, kOwnFirst},
               {20, 0, false, true, kScene},     {0, 0, true, true, kScene},
               {20, 1, true, true, kOwnSecond},  {20, 1, true, false, 0},
               {20, 0, false, false, kScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", sky " + std::to_string(c.skyID));
    MissionWorld w;
    w.add(8);
    // An absent sky still takes its place as an empty reference, so the index in skies keeps
    // matching the sky choice.
    auto own = [&](bool present, float fog) -> eng::Ref<Sky> {
      if (!present) return {};
      eng::GameObject& go = w.scene.create_object("OwnSky");
      go.set_active(false);
      Sky* sky = go.add_component<Sky>();
      sky->fogDensity = fog;
      return sky;
    };
    w.mission->skies = {own(c.ownFirst, kOwnFirst), own(c.ownSecond, kOwnSecond)};
    w.store->set_int(LaunchKeyName::GameMode, c.mode);
    w.store->set_int(LaunchKeyName::SkyID, c.skyID);
    w.launch(true);
    if (c.fog == 0) {
      EXPECT_NE(w.gc->refusedMission.find("sky 1"), std::string::npos) << w.gc->refusedMission;
      continue;
    }
    ASSERT_NE(w.gc->sky.get(), nullptr) << w.gc->refusedMission;
    EXPECT_EQ(w.gc->sky->fogDensity, c.fog);
  }
}

TEST(MissionSetup, ThePlayerSpawnsAtTheStartWithTheLaunchFigures) {
  MissionWorld w;
  w.add(8);
  // 0.5 is exact in binary, so the value can be compared for equality after its way through the
  // store.
  w.store->set_float(LaunchKeyName::PlayerSpec2, 0.5f);
  w.store->set_int(LaunchKeyName::PlaneID, 4);
  w.launch(true);
  Airplane& p = w.player();
  EXPECT_EQ(w.gc->launch.playerID, 4);
  // The chosen plane, 4, is kept in launch.playerID; the player's own type is -1, not the plane's
  // number.
  EXPECT_EQ(p.type, -1);
  EXPECT_FALSE(p.isAI);
  EXPECT_EQ(p.GCtrl.get(), w.gc);
  EXPECT_EQ(p.spec[2], 0.5f);
  EXPECT_EQ(p.transform().position(), w.start->position());
  EXPECT_EQ(w.cam->target.get(), &p.transform());
  EXPECT_EQ(w.gc->gameState, 2);
  EXPECT_EQ(w.gc->launch.calibrate, (eng::Vec2{-0.7071f, -0.7071f}));
  EXPECT_NE(w.gc->sky.get(), nullptr);
}

// The mode decides before the mission does: free flight hides both buttons and survival the bomb,
// even with sec_weapon 3. In a campaign the bomb button needs a non-zero sec_weapon. A hidden
// button has an empty label, and the shown label is not the weapon number: weapon 3 reads "1".
TEST(MissionSetup, WeaponButtonsFollowTheMode) {
  struct Case {
    int mode;
    int missionWeapon;
    bool gun, bomb;
    const char* label;
  } cases[] = {{20, 3, false, false, ""}, {10, 3, true, false, ""}, {0, 3, true, true, "1"}, {0, 0, true, false, ""}};
  for (const Case& c : cases) {
    MissionWorld w;
    w.add(8);
    w.mission->sec_weapon = c.missionWeapon;
    w.store->set_int(LaunchKeyName::GameMode, c.mode);
    w.launch(true);
    const WeaponButtonState& b = w.gc->weaponButton;
    EXPECT_EQ(b.gunShown, c.gun) << "mode " << c.mode;
    EXPECT_EQ(b.shown, c.bomb) << "mode " << c.mode;
    EXPECT_EQ(b.ammo, c.label);
  }
}

TEST(MissionSetup, MusicPieceChangesWithTheMissionStarts) {
  MissionWorld w;
  w.add(8);
  for (int k = 0; k < 5; ++k) w.gc->B.push_back(eng::make_clip("piece" + std::to_string(k), 8000, 1, {0, 0}));
  w.gc->BGM = w.gc->game_object().add_component<eng::AudioSource>();
  w.gc->launch.IGM = 1;
  w.store->set_int(LaunchKeyName::IGM, 1);
  // With five pieces the start count wraps round: 12 mod 5 = 2, hence B[2] below.
  GameData::gameSave.missionStarts = 12;
  w.launch(true);
  ASSERT_NE(w.gc->BGM->clip(), nullptr);
  EXPECT_EQ(w.gc->BGM->clip(), w.gc->B[2]);
}

TEST(MissionSetup, PlacementFadesInOnlyAfterTheFirstObjective) {
  for (int index : {0, 1}) {
    MissionWorld w;
    Objective& o = w.add(index == 0 ? 100 : 8);
    if (index == 1) w.add(100);
    o.initVel = {0, 0, 50};
    w.launch(true);
    // Clears whatever fade the launch left behind, so that fadeDir afterwards shows the effect of
    // this ObjInit call alone; -1 is a fade begun, 0 none.
    w.gc->fadeDir = 0;
    w.gc->fadeCount = 0;
    w.gc->obj_index = index;
    w.gc->ObjInit(index);
    EXPECT_EQ(w.gc->fadeDir, index == 0 ? 0 : -1) << "index " << index;
  }
}

// Only the fade depends on the objective before: types 3 and 11 suppress it, type 8 does not. The
// camera mode and the letterbox are set in all three cases.
TEST(MissionSetup, CinematicAfterACinematicOrABossDoesNotFade) {
  for (int before : {3, 11, 8}) {
    MissionWorld w;
    w.add(8);
    w.add(before);
    w.add(3);
    w.launch(true);
    w.gc->fadeDir = 0;
    w.gc->obj_index = 2;
    w.gc->ObjInit(2);
    EXPECT_EQ(w.gc->fadeDir, before == 8 ? -1 : 0) << "after type " << before;
    EXPECT_EQ(w.cam->CameraMode, 1);
    EXPECT_TRUE(w.shown(w.gc->ui_letterH.get()));
  }
}

TEST(MissionSetup, ObjectiveLabelsByType) {
  struct Case {
    int type;
    std::vector<std::string> msgs;
    std::string label;
  } cases[] = {{0, {}, Line(24)},  {0, {"Reach the coast"}, "Reach the coast"}, {1, {}, Line(25)}, {2, {}, Line(26)},
               {11, {}, Line(27)}, {4, {}, Line(28)}, {9, {}, Line(28)}, {8, {}, Line(30)}, {10, {}, Line(31)},
               {10, {"Land on the carrier"}, "Land on the carrier"}, {13, {}, Line(28)}, {20, {}, Line(28)}};
  for (const Case& c : cases) {
    MissionWorld w;
    // The leading objective keeps the tested one at index 1, where the explicit ObjInit call
    // starts it.
    w.add(8);
    Objective& o = w.add(c.type);
    o.msgs = c.msgs;
    o.waypoint = &w.marker({0, 800, 50000});
    w.launch(true);
    w.gc->obj_index = 1;
    w.gc->ObjInit(1);
    EXPECT_EQ(w.text(w.gc->textObjective), c.label) << "type " << c.type;
  }
}

TEST(MissionSetup, TheFlightsPanelsShowTheirStaticLines) {
  MissionWorld w;
  w.add(8);
  auto label = [&w](int line) {
    eng::GameObject& go = w.scene.create_object(std::make_unique<eng::RectTransform>(), "Label");
    eng::Text* text = go.add_component<eng::Text>();
    // A preset text makes a label that was left alone distinguishable from one that was filled.
    text->text = "as the template has it";
    go.add_component<StaticLine>()->line = line;
    return text;
  };
  eng::Text* paused = label(0);
  eng::Text* ok = label(31);
  eng::Text* other_ok = label(31);  // two panels' OK buttons share one line
  eng::Text* past_the_end = label(500);
  // The library has to be in place during the launch, which fills the labels, and the labels must
  // exist by then.
  eng::set_asset_library(&flight_test::assets());
  w.launch(true);
  eng::set_asset_library(nullptr);
  EXPECT_EQ(paused->text, "PAUSED");
  EXPECT_EQ(ok->text, "OK");
  EXPECT_EQ(other_ok->text, "OK");
  EXPECT_EQ(past_the_end->text, "as the template has it") << "a line the resource lacks keeps the label's text";
}

TEST(MissionSetup, OpeningLineShowsInTheMessageBoxExceptInReplays) {
  for (int replay : {0, 1}) {
    MissionWorld w;
    Objective& o = w.add(8);
    // The literal holds a backslash and an n as two characters; the launch turns them into a real
    // line break. In a replay the text is still set and only the box stays hidden.
    o.texts = "Take off\\nand climb";
    w.store->set_int(LaunchKeyName::Replay, replay);
    w.launch(true);
    EXPECT_EQ(w.text(w.gc->ui_msg), "Take off\nand climb");
    EXPECT_EQ(w.shown(w.gc->ui_msgbox.get()), replay == 0);
  }
}

// Objective 1 announces a wave and objective 2 fights it; clearing the fight raises wave and
// returns to 1. The text shows wave + 1, so wave 0 is announced as "1".
TEST(MissionSetup, SurvivalWavesLoopIntroAndFight) {
  MissionWorld w;
  w.add(8, 1);
  w.add(7, 121);
  w.add(6);
  w.mission->survivalWaves = SurvivalWaveTable();
  for (int k = 0; k < 8; ++k) w.mission->enemyTrans.emplace_back(&w.marker({k * 300.0f, 900, 4000}, "Spawn"));
  w.store->set_int(LaunchKeyName::GameMode, 10);
  w.launch(true);
  w.gc->obj_index = 1;
  w.gc->ObjInit(1);
  Objective& intro = w.gc->objectives[1];
  ASSERT_EQ(intro.enemy.size(), 1u);
  // The same object is followed from intro to fight: it is created at the intro and only switched
  // on later.
  eng::GameObject* first = intro.enemy[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->active_self()) << "hidden during the intro";
  EXPECT_EQ(first->tag, "AirR");
  EXPECT_EQ(w.text(w.gc->ui_msg), Line(4) + "1" + Line(5));
  w.step();
  EXPECT_EQ(w.text(w.gc->ui_msg), Line(4) + "1" + Line(6)) << "count-down four at 120";
  // The bound exceeds the intro's 121, so a count-down that sticks fails at the check below
  // instead of hanging the test.
  for (int n = 0; n < 200 && w.gc->obj_index == 1; ++n) w.step();
  ASSERT_EQ(w.gc->obj_index, 2);
  EXPECT_TRUE(first->active_self()) << "the wave appears when the fight starts";
  EXPECT_EQ(w.gc->objectives[2].targets.size(), 1u);
  // The wave has a single target, so its death clears the fight within one step.
  first->get_component<Airplane>()->isDead = true;
  w.step();
  EXPECT_EQ(w.gc->wave, 1);
  EXPECT_EQ(w.gc->obj_index, 1) << "back to the intro";
  EXPECT_EQ(w.text(w.gc->ui_msg), Line(4) + "2" + Line(5));
  // The player dies while wave 2 is only announced: wave is 1, and that is the total recorded.
  w.player().isDead = true;
  w.step();
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_EQ(GameData::gameSave.totalSurvivalWaves, 1) << "the wave being announced is not counted";
}

}  // namespace
