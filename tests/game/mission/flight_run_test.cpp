// Flights without the menu: the launch keys from the command line, the scripted input file,
// the report's list of save changes, and the autopilot flying a mission to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/record/physics_layers.h"
#include "game/flight/ai/pilots.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/input_script.h"
#include "support/game_bindings.h"
#include "support/mission_scenes.h"
#include "support/physics_scenes.h"

using mission_test::MissionWorld;

namespace {

// Checks the parts that let a flight run without the menu, then a whole flight. Launches are
// written to an in-memory store and read back key by key, input scripts are parsed, loaded and
// applied step by step to an eng::Input, and two saves are compared field by field. The last test
// joins them to a mission world: Prepare once, BeforeStep ahead of each world step until Finished
// or a step limit, then Report. GameData is static state, so the launch tests call Init before
// they touch it.
TEST(DirectLaunch, WritesTheFlightKeysWithTheUpgradedFigures) {
  GameData::Init();
  GameData::gameSave.planeSave[4].upgradeStage = {1, 2, 0, 5};
  auto store = eng::KeyValueStore::in_memory();
  // Two keys are filled in advance to tell apart what the launch must leave and what it must
  // overwrite: the 7 of campaign 1 stays, while the replay flag goes from 1 to 0.
  store->set_int(LaunchKeyName::MissionID1, 7);
  store->set_int(LaunchKeyName::Replay, 1);
  DirectLaunch d;
  d.mode = 0;
  d.mission = 3;
  d.plane = 4;
  ASSERT_EQ(WriteDirectLaunch(*store, d), "");
  EXPECT_EQ(store->get_int(LaunchKeyName::GameMode, -1), 0);
  EXPECT_EQ(store->get_int(LaunchKeyName::MissionID0, -1), 3);
  EXPECT_EQ(store->get_int(LaunchKeyName::MissionID1, -1), 7) << "the other campaigns keep their mission";
  EXPECT_EQ(store->get_int(LaunchKeyName::PlaneID, -1), 4);
  EXPECT_EQ(store->get_int(LaunchKeyName::Replay, -1), 0) << "a live flight";
  const char* figures[] = {LaunchKeyName::PlayerSpec0, LaunchKeyName::PlayerSpec1, LaunchKeyName::PlayerSpec2,
                           LaunchKeyName::PlayerSpec3};
  // These repeat the stages put in the save above. Each figure is the plane's base plus its
  // increment times the stage, so figure 1 is spec[1] + 2 * plus[1] and figure 2, at stage 0, is
  // the bare base.
  const int stages[] = {1, 2, 0, 5};
  for (int i = 0; i < 4; ++i) {
    const PLANEDATA& p = GameData::planeData[4];
    EXPECT_FLOAT_EQ(store->get_float(figures[i], -1), p.spec[static_cast<size_t>(i)] + p.plus[static_cast<size_t>(i)] * stages[i])
        << "figure " << i;
  }
}

TEST(DirectLaunch, RefusesWhatDoesNotExist) {
  GameData::Init();
  auto store = eng::KeyValueStore::in_memory();
  // The braces fill the DirectLaunch fields in declaration order: mode, mission, map, sky, plane.
  // Each case has one bad field, and the message must name that field with its value.
  const std::pair<DirectLaunch, const char*> cases[] = {
      {{0, 0, 0, 0, 14}, "plane 14"}, {{0, 0, 0, 0, -1}, "plane -1"}, {{0, -2, 0, 0, 4}, "mission -2"},
      {{20, 0, -1, 0, 4}, "map -1"},  {{10, 0, 0, -3, 4}, "sky -3"},     {{5, 0, 0, 0, 4}, "game mode 5"},
      {{1, 999, 0, 0, 4}, "mission 999 does not exist (campaign 1"}};
  for (const auto& [d, says] : cases) {
    const std::string error = WriteDirectLaunch(*store, d);
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  // All cases share one store, so this single check after the loop catches a plane key written by
  // any of them.
  EXPECT_FALSE(store->has(LaunchKeyName::PlaneID)) << "a refused launch writes nothing";
}

// The names the player's control reads, from the game's default map as the app loads it.
const eng::Bindings& Names() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid for every caller.
  static const eng::Bindings names = game_content::default_bindings();
  return names;
}

TEST(InputScript, ParsesCommandsInStepOrder) {
  // Step 120 is written before step 0 on purpose: the parser has to sort, so commands[0] is the
  // Trigger line. The nine lines hold one comment and one blank, which leaves seven commands; the
  // trailing comment after the Trigger value must not become part of it.
  const InputScript s = InputScript::Parse(
      "# take-off\n"
      "120 Vertical -0.4\n"
      "0 Trigger -1   # open the throttle\n"
      "\n"
      "300 press Fire1\n"
      "350 release Fire1\n"
      "400 clear Vertical\n"
      "500 keydown Left Ctrl\n"
      "510 keyup w\n",
      Names());
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.commands.size(), 7u);
  EXPECT_EQ(s.commands[0].step, 0);
  EXPECT_EQ(s.commands[0].name, "Trigger");
  EXPECT_EQ(s.commands[0].value, -1);
  EXPECT_EQ(s.commands[1].kind, InputCommand::Kind::Axis);
  EXPECT_EQ(s.commands[2].kind, InputCommand::Kind::Press);
  EXPECT_EQ(s.commands[3].kind, InputCommand::Kind::Release);
  EXPECT_EQ(s.commands[4].kind, InputCommand::Kind::Clear);
  EXPECT_EQ(s.commands[5].kind, InputCommand::Kind::KeyDown);
  EXPECT_EQ(s.commands[5].key, SDLK_LCTRL) << "a key name with a space";
  EXPECT_EQ(s.commands[6].kind, InputCommand::Kind::KeyUp);
  EXPECT_EQ(s.commands[6].key, SDLK_w);
}

TEST(InputScript, ErrorsNameTheLine) {
  // Longer than the 80 characters an error may quote, so the message has to cut it and add dots.
  // That also keeps it below the 200 characters checked for every case.
  const std::string longWord(200, '7');
  const std::pair<std::string, std::string> cases[] = {
      {"0 Trigger\n", "line 1: expected"},
      {"# ok\nx Vertical 0.5\n", "line 2: 'x' is not a step number"},
      {"-4 Vertical 0.5\n", "is not a step number"},
      {"5 Vertical 1.5\n", "from -1 to 1"},
      {"5 Vertical nan\n", "from -1 to 1"},
      {"5 press Fire1 now\n", "expected"},
      // Names the bindings do not have would fly the aircraft hands off without a word.
      {"100 trigger -1\n", "line 1: 'trigger' is no axis of the bindings"},
      {"100 Fire1 1\n", "'Fire1' is no axis of the bindings (it is a button"},
      {"100 press Vertical\n", "'Vertical' is no button of the bindings (it is an axis"},
      {"100 release Fire9\n", "'Fire9' is no button of the bindings"},
      {"100 clear Throttle\n", "'Throttle' is no axis or button of the bindings"},
      // A hostile line is refused without being echoed.
      {longWord + " Vertical 0\n", "line 1: '" + std::string(80, '7') + "...' is not a step number"},
      {"0 Vertical 0 " + std::string(5000, 'x') + "\n", "line 1: longer than 1000 characters"},
      {"5 keydown Hyperdrive\n", "'Hyperdrive' is not a key name"},
      {"5 keyup Mouse Left\n", "is not a key name"},
  };
  for (const auto& [text, says] : cases) {
    const InputScript s = InputScript::Parse(text, Names());
    EXPECT_NE(s.error.find(says), std::string::npos) << text.substr(0, 60) << " -> " << s.error;
    EXPECT_LT(s.error.size(), 200u);
    // A script with an error must hand back no commands at all, so a caller cannot fly part of it.
    EXPECT_TRUE(s.commands.empty());
  }
}

// Only plain files of a sane size are read: a folder, a device that never ends, a file of
// gigabytes each get a clear message at once.
TEST(InputScript, LoadReadsOnlyPlainFilesOfASaneSize) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("input-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path huge = folder / "huge.txt";
  std::ofstream(huge) << "0 Trigger -1\n";
  // Grows the file to one byte over the limit, the smallest size that must be refused, without
  // writing megabytes of text. Its first line is a valid command, so the size is what the message
  // has to complain about.
  std::filesystem::resize_file(huge, InputScript::kMaxFileBytes + 1);
  const std::pair<std::string, const char*> cases[] = {
      {"/no/such/input.txt", "cannot read the input file '/no/such/input.txt'"},
      {folder.string(), "is a folder"},
      {"/dev/zero", "'/dev/zero' is not a regular file"},
      {huge.string(), "is larger than 16 MB"},
  };
  for (const auto& [path, says] : cases) {
    const InputScript s = InputScript::Load(path, Names());
    EXPECT_NE(s.error.find(says), std::string::npos) << path << " -> " << s.error;
  }
  std::filesystem::remove_all(folder);
}

TEST(InputScript, DrivesTheNamedInputsFromItsStep) {
  // An axis value or press lasts until it is cleared or released: Vertical holds -0.5 in steps 2
  // to 4 and Fire1 is down in steps 3 and 4. Both commands of step 5 must act in that same step.
  InputScript s = InputScript::Parse("2 Vertical -0.5\n3 press Fire1\n5 clear Vertical\n5 release Fire1\n", Names());
  eng::Input in;
  for (int64_t step = 0; step < 7; ++step) {
    in.begin_frame();
    s.Apply(step, in);
    const bool held = step >= 3 && step < 5;
    EXPECT_EQ(in.button("Fire1"), held) << "step " << step;
    EXPECT_EQ(in.axis_raw("Vertical"), step >= 2 && step < 5 ? -0.5f : 0.0f) << "step " << step;
  }
}

// Keys go through the bindings as the keyboard's do: the named axis ramps and the button has
// its edge.
TEST(InputScript, KeysDriveTheBindingsLikeTheKeyboard) {
  // Up and Space are keyboard keys here, not input names; the bindings turn them into Vertical and
  // Fire1. Space has no keyup, so Fire1 is still held when the loop ends.
  InputScript s = InputScript::Parse("1 keydown Up\n1 keydown Space\n4 keyup Up\n", Names());
  eng::Input in;
  in.set_bindings(game_content::default_bindings());
  // The distance the axis moves in one 0.02 second frame. The key goes down in step 1, so the axis
  // stands at one ramp after step 1 and at three after step 3.
  const float ramp = in.bindings().axis("Vertical")->sensitivity * 0.02f;
  std::vector<float> vertical;
  for (int64_t step = 0; step < 6; ++step) {
    // The order matters: begin_frame opens the new frame, Apply puts in this step's keys, and
    // update then moves the axes. With update ahead of Apply, the ramp would start one step later
    // than the script says.
    in.begin_frame();
    s.Apply(step, in);
    in.update(0.02f);
    vertical.push_back(in.axis("Vertical"));
    if (step == 1) {
      EXPECT_TRUE(in.button_down("Fire1"));
    }
    if (step == 2) {
      EXPECT_FALSE(in.button_down("Fire1")) << "one edge per press";
    }
  }
  EXPECT_EQ(vertical[0], 0.0f);
  EXPECT_NEAR(vertical[1], ramp, 1e-5f);
  EXPECT_NEAR(vertical[3], 3 * ramp, 1e-5f);
  EXPECT_LT(vertical[4], vertical[3]) << "let go: back towards rest";
  EXPECT_TRUE(in.button("Fire1"));
}

TEST(SaveChanges, ListsEachChangedFieldByPath) {
  // Both saves start equal, so the two edits below are the only differences and the list must hold
  // exactly two entries. Array elements are named by index inside the path.
  GAMESAVE before = InitialGameSave(0);
  GAMESAVE after = before;
  after.funds += 1500;
  after.campaignSave[0].missionState[1] = 0;
  const auto changes = SaveChanges(before, after);
  ASSERT_EQ(changes.size(), 2u) << changes.dump();
  EXPECT_EQ(changes["funds"]["before"], before.funds);
  EXPECT_EQ(changes["funds"]["after"], before.funds + 1500);
  EXPECT_EQ(changes["campaignSave[0].missionState[1]"]["before"], -1);
  EXPECT_EQ(changes["campaignSave[0].missionState[1]"]["after"], 0);
  EXPECT_TRUE(SaveChanges(before, before).empty());
}

// The autopilot flies a short mission through the player's own input path: a placement at
// speed, two waypoints and a destroy objective against a computer fighter, then the end.
TEST(Autopilot, FliesATestMissionToItsEnd) {
  pilot::InstallPilotRoutines();
  MissionWorld w;
  // Open sea under the whole flight: the clearance ray keeps its last reading where nothing
  // lies below, and the pull-up would take over for good.
  eng::test::static_box(w.scene, {0, -1.5f, 3000}, {20000, 1, 20000}, Layers::Water, "Open sea");
  // The objectives are flown in the order they are added, from this placement to the 101 at the
  // end. The report's objectiveType of 101 therefore shows that the flight got through the ones
  // before it.
  Objective& place = w.add(100, 2);
  place.initTrans = w.start;
  place.initVel = {0, 0, 70};
  place.throttle = 0.8f;
  place.gearState = 1;
  Objective& wp1 = w.add(0);
  wp1.waypoint = &w.marker({-2500, 700, 2500});
  wp1.radius = 300;
  Objective& wp2 = w.add(0);
  wp2.waypoint = &w.marker({-1000, 900, 3500});
  wp2.radius = 300;
  Objective& destroy = w.add(1);
  Airplane& foe = w.enemy({-500, 900, 5000});
  // The foe starts at z 5000 with its route marker 3000 further along the same line, so it flies
  // away from the player's last waypoint at z 3500.
  foe.ai_state = 2;
  foe.waypoint = {&w.marker({-500, 900, 8000}, "Route")};
  foe.InitSpec(0.1f, 0.1f, 0.1f, 0.1f);
  destroy.enemy = {&foe.game_object()};
  destroy.targets = destroy.enemy;
  w.add(101);
  w.gc->launch.playerSpec = {1, 1, 1, 1};  // guns that hurt: the scene's figures are all 0
  w.launch();
  FlightRun run(FlightRunOptions{"", true});
  ASSERT_EQ(run.Prepare(), "");
  // Four minutes over 12000 steps means 0.02 seconds a step. The limit turns a flight that never
  // finishes into a failed expectation instead of an endless loop.
  const int limit = 12000;  // four minutes of flight
  int steps = 0;
  for (; steps < limit && !run.Finished(w.scene); ++steps) {
    // The run gets its turn before the world moves, so the input it sets for a step is there when
    // that step is simulated.
    run.BeforeStep(w.scene, steps);
    w.step();
  }
  // The input object is global, so overrides left from this flight would go on steering in later
  // tests of the same process.
  eng::input().clear_overrides();
  nlohmann::ordered_json report;
  run.Report(w.scene, report);
  // On failure the whole report is printed with the step count, which tells a flight that ran into
  // the limit from one that ended early.
  EXPECT_EQ(report["gameState"], 3) << report.dump() << " after " << steps << " steps";
  EXPECT_EQ(report["objectiveType"], 101);
  EXPECT_EQ(report["failReason"], "");
  EXPECT_GT(report["distance"].get<double>(), 0);
  EXPECT_TRUE(report["saveChanged"].contains("missionCompletes")) << report["saveChanged"].dump();
}

}  // namespace
