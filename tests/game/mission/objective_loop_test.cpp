// The objective loop of a running flight: timers, advance and failure order, the labels, the
// ceiling, critical targets, destroy and protect counts, waypoints and landings.
#include <gtest/gtest.h>

#include <functional>

#include "game/data/game_data.h"
#include "game/mission/mission_widgets.h"
#include "support/mission_scenes.h"

using mission_test::Line;
using mission_test::MissionWorld;

namespace {

// Steps until the flight leaves objective `from`; the number of steps taken (0 when it never does).
int StepsToAdvance(MissionWorld& w, int from, int limit) {
  // Counting starts at 1, so a result of 0 can only mean that the objective was never left within
  // the limit. The caller must already have put obj_index at `from`; with another index the first
  // step would return 1 and prove nothing.
  for (int n = 1; n <= limit; ++n) {
    w.step();
    if (w.gc->obj_index != from) return n;
  }
  return 0;
}

// Each type runs in a world of its own with the timer left at its default, and the exact step of
// the advance is compared, so a timer that is off by one fails here.
TEST(ObjectiveLoop, TimedObjectivesAdvanceWhenTheirTimerRunsOut) {
  // A timer started at 120 is tested first with 119: a test for 1 passes 119 steps after the
  // start, a test for 0 one step later.
  struct Case {
    // Types 3 and 13 move on when the timer reads 1, the other four when it reads 0, hence 119
    // steps against 120.
    int type;
    int steps;
  } cases[] = {{3, 119}, {13, 119}, {5, 120}, {9, 120}, {100, 120}, {20, 120}};
  for (const Case& c : cases) {
    MissionWorld w;
    w.add(8);  // objective 0 holds; the timed one comes second so its start is a loop step
    w.add(c.type);
    // The hold after it gives the finished objective something to move on to. Type 8 does not
    // complete by itself, so obj_index then stays put.
    w.add(8);
    w.launch(true);
    // Setting the index and calling ObjInit by hand starts the second objective without completing
    // the hold before it. Both are needed: the index says which objective the loop tests, ObjInit
    // sets its timer and objects.
    w.gc->obj_index = 1;
    w.gc->ObjInit(1);
    EXPECT_EQ(StepsToAdvance(w, 1, 200), c.steps) << "type " << c.type;
  }
}

// The objects of a show-and-hide objective are out for its message time, in a replay as in the
// flight: what they do while shown is part of the flight the replay repeats.
TEST(ObjectiveLoop, ShowAndHideShowsItsObjectsForTheMessageTimeInFlightsAndReplays) {
  for (int replay : {0, 1}) {
    MissionWorld w;
    w.add(8);
    Objective& show = w.add(20, 30);
    // Made without a second argument, the aircraft starts hidden, so finding it active after
    // ObjInit shows that the objective brought it out.
    Airplane& shown = w.enemy({0, 800, 3000});
    show.enemy = {&shown.game_object()};
    w.add(8);
    w.launch(true);
    w.gc->launch.isReplay = replay;
    w.gc->obj_index = 1;
    w.gc->ObjInit(1);
    EXPECT_TRUE(shown.game_object().active_self()) << "replay " << replay;
    // The timer starts at 30, is first tested at 29 and passes at 0, which is the 30th step.
    EXPECT_EQ(StepsToAdvance(w, 1, 100), 30) << "replay " << replay;
    EXPECT_FALSE(shown.game_object().active_self()) << "replay " << replay;
  }
}

TEST(ObjectiveLoop, HoldAndUnknownTypesNeverComplete) {
  for (int type : {8, 12, 14, 19, 42}) {
    MissionWorld w;
    // The timer of 5 would run out within the first few of the 50 steps, so these types are shown
    // to ignore it and not merely to be slow.
    w.add(type, 5);
    w.add(8);
    w.launch(true);
    EXPECT_EQ(StepsToAdvance(w, 0, 50), 0) << "type " << type;
  }
}

// A period of 100 takes 99 steps, as the timer is tested for 1 after counting down. The lines
// therefore come at steps 99 and 198, and a third period keeps the last line up until the advance
// at 297.
TEST(ObjectiveLoop, DialogueShowsEachLineOnePeriodApart) {
  MissionWorld w;
  w.add(8);
  Objective& d = w.add(4, 100);
  // The doubled backslash puts the two characters backslash and n in the text, as mission data
  // would hold them. The label must show a real line break in their place.
  d.msgs = {"first\\nline", "second"};
  w.add(8);
  w.launch(true);
  w.gc->obj_index = 1;
  w.gc->ObjInit(1);
  w.step(98);
  EXPECT_EQ(w.text(w.gc->ui_msg), "") << "nothing before step 99";
  w.step();
  EXPECT_EQ(w.text(w.gc->ui_msg), "first\nline");
  EXPECT_TRUE(w.shown(w.gc->ui_msgbox.get()));
  w.step(98);
  EXPECT_EQ(w.text(w.gc->ui_msg), "first\nline");
  w.step();
  EXPECT_EQ(w.text(w.gc->ui_msg), "second");
  // One step short of the third period the objective must still be current; otherwise the last
  // line would be cut off early.
  w.step(98);
  EXPECT_EQ(w.gc->obj_index, 1);
  w.step();
  EXPECT_EQ(w.gc->obj_index, 2) << "advances at step 297";
  EXPECT_FALSE(w.shown(w.gc->ui_msgbox.get()));
}

TEST(ObjectiveLoop, TimeLimitLabelTurnsRedBelowThirtyAndFailsAfterTheLimit) {
  MissionWorld w;
  Objective& o = w.add(8);
  o.timeLimit = 90;
  w.launch(true);
  EXPECT_EQ(w.text(w.gc->textInfo[0]), Line(16));
  // The label shows the limit plus one second less the time elapsed: 90 + 1 - 0 = 91 s, or 01:31.
  // After the first step slightly less than 91 s is left and the fraction is dropped, giving
  // 01:30.
  EXPECT_EQ(w.text(w.gc->textInfo[1]), std::string(widgets::kWhite) + "01:31" + widgets::kClose) << "nothing elapsed yet";
  w.step();
  EXPECT_EQ(w.text(w.gc->textInfo[1]), std::string(widgets::kWhite) + "01:30" + widgets::kClose);
  // With 61 s and the steps already run, a little under 91 - 61 = 30 s is left, just inside the
  // red range.
  w.age(61.0f);
  w.step();
  // Searching backwards from position 0 can match only at the very start, so this tests the colour
  // prefix and leaves the digits free.
  EXPECT_EQ(w.text(w.gc->textInfo[1]).rfind(widgets::kRed, 0), 0u) << w.text(w.gc->textInfo[1]);
  // This brings the elapsed time to just over 89.8 s, so the limit is crossed within the next 20
  // steps of 0.02 s and the failing step can be found exactly.
  w.age(28.8f);
  float failedAt = 0;
  for (int n = 0; n < 20 && w.gc->gameState == 2; ++n) {
    w.step();
    // the clock the step saw: the last step's index, not the count of steps run
    failedAt = static_cast<float>(w.scene.time().fixed_time() - 0.02) - w.gc->objectiveStartTime;
  }
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_GT(failedAt, 90.0f);
  // The first step past the limit lies at most one step of 0.02 s beyond it; the rest of the
  // margin is for float rounding.
  EXPECT_LE(failedAt, 90.03f) << "the first step past 90 s fails";
  EXPECT_EQ(w.gc->lastFailReason, Line(1));
}

// A limit of -1 makes an objective take over both the limit and the start time of the one before.
// The first is completed 30 s into its 90, and the second has to go on from there.
TEST(ObjectiveLoop, MinusOneContinuesThePreviousLimitAndClock) {
  MissionWorld w;
  Objective& first = w.add(1);
  first.timeLimit = 90;
  Airplane& e = w.enemy({0, 800, 3000});
  first.enemy = {&e.game_object()};
  Objective& second = w.add(8);
  second.timeLimit = -1;
  w.launch(true);
  w.age(30);
  e.isDead = true;
  // This step completes the first objective; the next one is the first to run with the second as
  // current.
  w.step();
  ASSERT_EQ(w.gc->obj_index, 1);
  w.step();
  const float clock = static_cast<float>(w.scene.time().fixed_time() - 0.02);
  // The same sum as the label's: 90 + 1 - 30 = 61. A clock restarted at the advance would give 91,
  // and a limit left at -1 would give about -30.
  const float r = w.gc->objectives[1].timeLimit + 1 - (clock - w.gc->objectiveStartTime);
  EXPECT_NEAR(r, 61.0f, 0.1f) << "the clock runs on: about 61 s, not 91";
}

// The first row meets all the failure conditions and each later row drops the foremost one left,
// so the reported reason shows which test came first. A limit of 0 means no limit, and both kinds
// of limit give reason 1.
TEST(ObjectiveLoop, FailureTestsRunInOrderAndStopTheStep) {
  struct Case {
    const char* what;
    bool dead;
    float missionLimit;
    float objectiveLimit;
    bool criticalLost;
    int reason;
  } cases[] = {
      {"dead before everything", true, 10, 10, true, 0},
      {"the flight's limit", false, 10, 10, true, 1},
      {"the objective's limit", false, 0, 10, true, 1},
      {"a critical target", false, 0, 0, true, 3},
  };
  for (const Case& c : cases) {
    MissionWorld w;
    Objective& o = w.add(1);
    o.timeLimit = c.objectiveLimit;
    Airplane& e = w.enemy({0, 800, 3000});
    o.enemy = {&e.game_object()};
    Target& t = w.target({500, 5, 500});
    w.mission->criticals = {&t};
    w.mission->timeLimit = c.missionLimit;
    w.add(8);
    w.launch(true);
    w.player().isDead = c.dead;
    t.isDead = c.criticalLost;
    e.isDead = true;  // the objective would complete in this step if it were tested
    // Twenty seconds is past either limit of 10, so whichever limits the row sets have run out by
    // the next step.
    w.age(20);
    const int64_t frame = w.gc->frame_i;
    w.step();
    EXPECT_EQ(w.gc->gameState, 4) << c.what;
    EXPECT_EQ(w.gc->lastFailReason, Line(c.reason)) << c.what;
    EXPECT_EQ(w.gc->obj_index, 0) << c.what << ": a failing step tests no objective";
    EXPECT_EQ(w.gc->frame_i, frame) << c.what << ": a failing step does not count";
  }
}

TEST(ObjectiveLoop, CriticalTargetsAimTheCameraAndUseTheMissionsText) {
  struct Case {
    std::string failText;
    bool destroyed;
    std::string reason;
  } cases[] = {{"", false, Line(3)}, {"The convoy is lost", false, "The convoy is lost"}, {"", true, Line(3)}};
  for (const Case& c : cases) {
    MissionWorld w;
    w.add(8);
    Target& t = w.target({500, 5, 500});
    // A value unlike a normal camera distance, so that finding it in the camera later proves it
    // came from this target.
    t.deathCamZ = -77;
    w.mission->criticals = {&t};
    w.mission->failText = c.failText;
    w.launch(true);
    // A few steps with the target alive show that having a critical target does not fail the
    // flight by itself.
    w.step(3);
    EXPECT_EQ(w.gc->gameState, 2);
    if (c.destroyed) w.scene.destroy_immediate(&t.game_object());
    else t.isDead = true;
    w.step();
    EXPECT_EQ(w.gc->lastFailReason, c.reason);
    // After destroy_immediate the target is gone: `t` must not be touched any more, and there is
    // nothing for the camera to aim at.
    if (!c.destroyed) {
      EXPECT_EQ(w.cam->target.get(), &t.transform());
      EXPECT_EQ(w.cam->ThirdCam.z, -77);
    }
  }
}

// For this waypoint objective the y of initVel is the ceiling in feet. The limit itself is
// allowed: 3000 flies on and 3001 fails. The marker is far enough away that the objective cannot
// complete meanwhile.
TEST(ObjectiveLoop, CeilingFailsAboveItAndHoldsTheCriticalTest) {
  MissionWorld w;
  Objective& o = w.add(0);
  o.waypoint = &w.marker({0, 800, 50000});
  o.radius = 100;
  o.initVel = {0, 3000, 0};
  w.add(8);
  Target& t = w.target({500, 5, 500});
  w.mission->criticals = {&t};
  w.launch(true);
  EXPECT_EQ(w.text(w.gc->textInfo[0]), Line(21));
  w.player().feet = 3000;
  t.isDead = true;
  w.step(5);
  EXPECT_EQ(w.gc->gameState, 2) << "at the ceiling, and a critical target waits while a ceiling is flown";
  EXPECT_EQ(w.text(w.gc->textInfo[1]), std::string(widgets::kRed) + "3000 ft" + widgets::kClose);
  w.player().feet = 3001;
  w.step();
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_EQ(w.gc->lastFailReason, Line(2));
}

TEST(ObjectiveLoop, LostCriticalFailsOnceTheCeilingObjectiveIsOver) {
  MissionWorld w;
  Objective& o = w.add(0);
  o.waypoint = &w.marker({0, 800, 50000});
  o.radius = 100;
  o.initVel = {0, 3000, 0};
  w.add(8);
  Target& t = w.target({500, 5, 500});
  w.mission->criticals = {&t};
  w.launch(true);
  t.isDead = true;
  w.step(2);
  EXPECT_EQ(w.gc->gameState, 2);
  // 50 from the marker, inside the radius of 100, so the next step completes the waypoint.
  w.player().transform().set_position({0, 800, 49950});
  w.step();
  EXPECT_EQ(w.gc->obj_index, 1);
  // Failure tests come before the objective's test within a step, so the step that reached the
  // waypoint still had the ceiling in force. The lost target is noticed only one step later.
  w.step();
  EXPECT_EQ(w.gc->lastFailReason, Line(3));
}

// For a destroy objective gearState is the number of enemies that may survive. With 1 allowed out
// of 3, two survivors keep it open and one closes it.
TEST(ObjectiveLoop, DestroyAdvancesWhenNoMoreThanGearStateSurvive) {
  MissionWorld w;
  Objective& o = w.add(1);
  o.gearState = 1;
  Airplane& a = w.enemy({0, 800, 3000});
  Airplane& b = w.enemy({100, 800, 3000});
  Airplane& c = w.enemy({200, 800, 3000});
  o.enemy = {&a.game_object(), &b.game_object(), &c.game_object()};
  w.add(8);
  w.launch(true);
  EXPECT_TRUE(a.game_object().active_self()) << "hidden enemies are shown";
  EXPECT_EQ(w.text(w.gc->textInfo[0]), Line(22));
  EXPECT_EQ(w.text(w.gc->textObjective), Line(25));
  EXPECT_EQ(w.text(w.gc->textInfo[1]), std::string(widgets::kRed) + "3/3" + widgets::kClose);
  a.isDead = true;
  w.step();
  EXPECT_EQ(w.gc->obj_index, 0);
  EXPECT_EQ(w.text(w.gc->textInfo[1]), std::string(widgets::kRed) + "2/3" + widgets::kClose);
  w.scene.destroy_immediate(&b.game_object());  // gone counts as down
  w.step();
  EXPECT_EQ(w.gc->obj_index, 1);
}

// For a protect objective gearState is the least number of friendlies that must live: here 2, so
// the first loss fails the flight. The first message is the objective's text and a second one, if
// given, replaces the standard reason.
TEST(ObjectiveLoop, ProtectFailsBelowItsMinimumWithItsOwnOrTheStandardReason) {
  struct Case {
    std::vector<std::string> msgs;
    std::string reason;
  } cases[] = {{{"Guard the ships"}, Line(3)}, {{"Guard the ships", "The ships are lost"}, "The ships are lost"}};
  for (const Case& c : cases) {
    MissionWorld w;
    Objective& o = w.add(2);
    o.gearState = 2;
    o.msgs = c.msgs;
    Target& f1 = w.target({500, 5, 500}, "ShipG");
    Target& f2 = w.target({600, 5, 500}, "ShipG");
    Airplane& e = w.enemy({0, 800, 3000});
    o.friendly = {&f1.game_object(), &f2.game_object()};
    o.enemy = {&e.game_object()};
    w.add(8);
    w.launch(true);
    EXPECT_EQ(w.text(w.gc->textObjective), "Guard the ships");
    EXPECT_EQ(w.text(w.gc->textInfo[1]), std::string(widgets::kGreen) + "2/2" + widgets::kClose);
    f2.isDead = true;
    w.step();
    EXPECT_EQ(w.gc->gameState, 4);
    EXPECT_EQ(w.gc->lastFailReason, c.reason);
  }
}

TEST(ObjectiveLoop, ProtectAdvancesWhenTheEnemiesAreDown) {
  MissionWorld w;
  Objective& o = w.add(2);
  o.gearState = 1;
  Target& f = w.target({500, 5, 500}, "ShipG");
  Airplane& e = w.enemy({0, 800, 3000});
  o.friendly = {&f.game_object()};
  o.enemy = {&e.game_object()};
  w.add(8);
  w.launch(true);
  // The one friendly is alive and meets the minimum of 1, so losing the only enemy completes the
  // objective.
  e.isDead = true;
  w.step();
  EXPECT_EQ(w.gc->obj_index, 1);
}

// An aircraft in the objective's enemy list is the one whose distance counts; with an empty list
// it is the player's.
TEST(ObjectiveLoop, WaypointMeasuresFromThePlayerOrTheEscort) {
  for (bool escort : {false, true}) {
    MissionWorld w;
    Objective& o = w.add(0);
    eng::Transform& wp = w.marker({0, 800, 10000});
    o.waypoint = &wp;
    o.radius = 500;
    Airplane* e = escort ? &w.enemy({0, 800, 2000}, false) : nullptr;
    if (e) o.enemy = {&e->game_object()};
    w.add(8);
    w.launch(true);
    w.step();
    EXPECT_EQ(w.gc->obj_index, 0);
    if (e) {
      // With its component off and its body kinematic the escort stays where it is put, instead of
      // flying on before the loop measures it.
      e->set_enabled(false);
      e->Body()->set_is_kinematic(true);
      e->transform().set_position({0, 800, 9600});
      // The player is sent far off, so that only the escort's distance, 10000 - 9600 = 400 and
      // within the radius of 500, can complete the objective.
      w.player().transform().set_position({-40000, 800, 0});
    } else {
      w.player().transform().set_position({0, 800, 9600});
    }
    w.step();
    EXPECT_EQ(w.gc->obj_index, 1) << (escort ? "the escort reached it" : "the player reached it");
    EXPECT_FALSE(wp.game_object().active_self()) << "a reached marker is hidden";
  }
}

TEST(ObjectiveLoop, WaypointDistanceLabelInKilometres) {
  MissionWorld w;
  Objective& o = w.add(0);
  o.waypoint = &w.marker({-3000, 800, 12345});
  o.radius = 10;
  w.launch(true);
  w.step();
  EXPECT_EQ(w.text(w.gc->textInfo[2]), Line(20));
  // 12345 metres read as 12.3 km, with one decimal. The radius of 10 keeps the objective open
  // while the label is checked.
  EXPECT_EQ(w.text(w.gc->textInfo[3]), std::string(widgets::kWhite) + "12.3 km" + widgets::kClose);
}

TEST(ObjectiveLoop, LandingWaitsUntilTheAircraftStandsStill) {
  MissionWorld w;
  Objective& o = w.add(10);
  o.waypoint = &w.marker({-3000, 800, 5000}, "Land");
  o.radius = 300;
  w.add(8);
  w.launch(true);
  // The speed is set by hand on an aircraft that is held still, so position and speed can be
  // tested apart. It is placed 100 from the marker, well within the radius of 300.
  w.player().knots = 1;
  w.player().transform().set_position({-3000, 800, 4900});
  w.step(3);
  EXPECT_EQ(w.gc->obj_index, 0) << "still rolling inside the radius";
  w.player().knots = 0;
  w.step();
  EXPECT_EQ(w.gc->obj_index, 1);
}

TEST(ObjectiveLoop, PlayerShotDownEndsTheFlight) {
  MissionWorld w;
  w.add(8);
  w.launch(true);
  w.player().isDead = true;
  w.step();
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_EQ(w.gc->lastFailReason, Line(0));
  EXPECT_EQ(w.text(w.gc->ui_reason), Line(0));
  EXPECT_TRUE(w.shown(w.gc->canvasDead.get()));
  // Both counts are compared with 1, so the saved game must stand at zero when this flight starts.
  EXPECT_EQ(GameData::gameSave.missionFails, 1);
  EXPECT_EQ(GameData::gameSave.totalDeath, 1);
  // Read after the failing step, which is not counted itself; the five steps after it are.
  const int64_t frame = w.gc->frame_i;
  w.step(5);
  EXPECT_EQ(GameData::gameSave.missionFails, 1) << "a flight ends once";
  EXPECT_EQ(w.gc->frame_i, frame + 5) << "the end of the flight still counts its steps";
}

}  // namespace

namespace {

// One objective between two holds: what its set-up does to the objects, the camera and the
// panels, and what its completion undoes.
struct SideEffectCase {
  const char* name;
  int type;
  // Its meaning depends on the type: a minimum of friendlies, show or hide, the direction of a
  // fade, or the player's gear.
  int gearState;
  bool hold;  // the player's aircraft held still (the loop alone)
  // Runs before the launch, while the objective is still being filled in; it makes the objects in
  // the state that the set-up has to change.
  std::function<void(MissionWorld&, Objective&)> prepare;
  std::function<void(MissionWorld&)> afterSetUp;  // may also bring about the completion
  std::function<void(MissionWorld&)> afterCompletion;
};

eng::GameObject* Go(Airplane* a) { return a ? &a->game_object() : nullptr; }

}  // namespace

TEST(ObjectiveLoop, SetUpAndCompletionSideEffectsByType) {
  // Objects the cases make, kept per case.
  Airplane* subject = nullptr;
  // The lambdas capture these pointers by reference, so what prepare stores is seen by the two
  // later checks. Each case has a new world, which leaves the old values dangling: prepare must
  // set each pointer that its case uses.
  Airplane* other = nullptr;
  Target* part = nullptr;
  eng::Transform* place = nullptr;
  const SideEffectCase cases[] = {
      {"protect shows its enemies and friendlies", 2, 1, true,
       [&](MissionWorld& w, Objective& o) {
         subject = &w.enemy({0, 800, 3000});
         other = &w.enemy({100, 800, 3000});
         other->game_object().tag = "AirG";
         o.enemy = {Go(subject)};
         o.friendly = {Go(other)};
       },
       [&](MissionWorld&) {
         EXPECT_TRUE(Go(subject)->active_self());
         EXPECT_TRUE(Go(other)->active_self());
         // Brings about the completion: the only enemy is down and the one friendly meets the
         // minimum of 1.
         subject->isDead = true;
       },
       [&](MissionWorld& w) { EXPECT_EQ(w.gc->gameState, 2) << "the friendly lived"; }},
      {"cinematic hides the player and hands the camera back", 3, 1, true,
       [&](MissionWorld& w, Objective& o) {
         subject = &w.enemy({0, 800, 3000});
         other = &w.enemy({100, 800, 3000}, false);
         o.enemy = {Go(subject)};
         o.friendly = {Go(other)};
         o.radius = 40;
       },
       [&](MissionWorld& w) {
         EXPECT_FALSE(w.player().game_object().active_self()) << "the player is out of the shot";
         EXPECT_TRUE(Go(subject)->active_self());
         EXPECT_FALSE(Go(other)->active_self()) << "friendlies are hidden during the scene";
         EXPECT_EQ(w.cam->CameraMode, 1);
         EXPECT_EQ(w.cam->target.get(), &subject->transform());
         EXPECT_TRUE(w.shown(w.gc->ui_letterH.get()));
         EXPECT_FALSE(w.shown(w.gc->canvasControl.get()));
         w.player().gunOnTouch = true;  // held through the scene: must not fire on the way out
       },
       [&](MissionWorld& w) {
         EXPECT_TRUE(w.player().game_object().active_self()) << "the player is shown again";
         EXPECT_FALSE(w.player().gunOnTouch);
         EXPECT_EQ(w.cam->CameraMode, 0);
         EXPECT_EQ(w.cam->target.get(), &w.player().transform());
         EXPECT_FALSE(w.shown(w.gc->ui_letterH.get()));
         EXPECT_FALSE(w.shown(w.gc->ui_letterL.get()));
         EXPECT_TRUE(w.shown(w.gc->canvasControl.get()));
       }},
      {"timed message 0 hides its objects", 5, 0, true,
       [&](MissionWorld& w, Objective& o) {
         // Starts out shown, so that being inactive afterwards can only come from the objective.
         subject = &w.enemy({0, 800, 3000}, false);
         o.enemy = {Go(subject)};
       },
       [&](MissionWorld&) { EXPECT_FALSE(Go(subject)->active_self()); }, [&](MissionWorld&) {}},
      {"timed message 1 brings its objects back", 5, 1, true,
       [&](MissionWorld& w, Objective& o) {
         subject = &w.enemy({0, 800, 3000});
         o.enemy = {Go(subject)};
       },
       [&](MissionWorld&) { EXPECT_TRUE(Go(subject)->active_self()); }, [&](MissionWorld&) {}},
      {"orders send friendlies after the player's enemy and enemies to the ground, fading out", 9, 1, true,
       [&](MissionWorld& w, Objective& o) {
         subject = &w.enemy({0, 800, 3000}, false);
         other = &w.enemy({100, 800, 3000}, false);
         o.enemy = {Go(subject)};
         o.friendly = {Go(other)};
       },
       [&](MissionWorld& w) {
         EXPECT_EQ(subject->ai_state, 4) << "ground attack";
         EXPECT_EQ(other->ai_state, 3);
         EXPECT_EQ(other->enemy.get(), &w.player().transform());
         // The sign of gearState picks the direction: 1 fades out counting up from 0, and -1 in
         // the next case starts at 60.
         EXPECT_EQ(w.gc->fadeDir, 1);
         EXPECT_EQ(w.gc->fadeCount, 0);
       },
       [&](MissionWorld&) {}},
      {"orders -1 fade in from black", 9, -1, true, [](MissionWorld&, Objective&) {},
       [](MissionWorld& w) {
         EXPECT_EQ(w.gc->fadeDir, -1);
         EXPECT_EQ(w.gc->fadeCount, 60);
       },
       [](MissionWorld&) {}},
      {"boss opens the respawn phase, makes its parts vulnerable and closes it when they are down", 11, 0, true,
       [&](MissionWorld& w, Objective& o) {
         part = &w.target({0, 10, 3000});
         // Invincible and inactive beforehand, so the checks after the set-up can tell that the
         // boss objective changed both.
         part->isInvincible = true;
         part->game_object().set_active(false);
         other = &w.enemy({100, 800, 3000});
         o.enemy = {&part->game_object()};
         o.friendly = {Go(other)};
       },
       [&](MissionWorld& w) {
         EXPECT_EQ(w.gc->bossState, 1);
         EXPECT_FALSE(part->isInvincible);
         EXPECT_TRUE(part->game_object().active_self());
         EXPECT_TRUE(Go(other)->active_self());
         part->isDead = true;
       },
       [&](MissionWorld& w) { EXPECT_EQ(w.gc->bossState, 0); }},
      {"camera hand-back follows the bomber on its run, then the player again", 13, 0, true,
       [&](MissionWorld& w, Objective& o) {
         subject = &w.enemy({0, 800, 3000}, false);
         // A camera offset of its own lets the checks tell the bomber's view from the player's,
         // both when it is taken and when it is given back.
         subject->ThirdCam = {0, 6, -40};
         o.enemy = {Go(subject)};
       },
       [&](MissionWorld& w) {
         EXPECT_EQ(w.cam->target.get(), &subject->transform());
         EXPECT_EQ(w.cam->ThirdCam.z, -40.0f);
         EXPECT_EQ(subject->ai_state, 6) << "bombing run";
         EXPECT_EQ(w.cam->CameraMode, 1);
         EXPECT_EQ(w.cam->CineCamMode, 3);
         EXPECT_TRUE(w.shown(w.gc->ui_letterL.get()));
         EXPECT_FALSE(w.shown(w.gc->canvasControl.get()));
       },
       [&](MissionWorld& w) {
         EXPECT_EQ(w.cam->CameraMode, 0);
         EXPECT_EQ(w.cam->target.get(), &w.player().transform());
         EXPECT_EQ(w.cam->ThirdCam.z, w.player().ThirdCam.z);
         EXPECT_EQ(w.cam->TargetCamCount, 0);
         EXPECT_FALSE(w.shown(w.gc->ui_letterL.get()));
         EXPECT_TRUE(w.shown(w.gc->canvasControl.get()));
       }},
      {"placement puts the player at its point with its speed, throttle and gear", 100, 1, false,
       [&](MissionWorld& w, Objective& o) {
         place = &w.marker({2000, 900, -1500}, "Untagged");
         // Turned 90 degrees about the vertical, the marker's forward axis points along world +x.
         // The initial speed of 60 forward must therefore come out as x = 60 and z = 0.
         place->set_rotation(eng::Quat::euler({0, 90, 0}));
         o.initTrans = place;
         o.initVel = {0, 0, 60};
         o.throttle = 0.6f;
       },
       [&](MissionWorld& w) {
         const eng::Vec3 p = w.player().transform().position();
         EXPECT_NEAR(p.x, 2000, 0.01f);
         EXPECT_NEAR(p.y, 900, 0.01f);
         const eng::Vec3 v = w.player().Body()->velocity();
         EXPECT_NEAR(v.x, 60, 0.01f) << "along its new heading, east";
         EXPECT_NEAR(v.z, 0, 0.01f);
         EXPECT_FLOAT_EQ(w.player().control.throttle, 0.6f);
         EXPECT_EQ(w.gc->throttleSlider, 0.6f);
         EXPECT_EQ(w.player().gearState, 1) << "gear up";
       },
       [&](MissionWorld&) {}},
  };
  for (const SideEffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    MissionWorld w;
    w.add(8);
    Objective& o = w.add(c.type, 30);
    o.gearState = c.gearState;
    c.prepare(w, o);
    w.add(8);
    w.launch(c.hold);
    w.gc->obj_index = 1;
    w.gc->ObjInit(1);
    // Called before any step has run, so it sees the set-up alone, with no movement or timer mixed
    // in.
    c.afterSetUp(w);
    // A timer of 30 and a limit of 100 steps leave ample room. ASSERT ends the whole test here,
    // since the completion checks mean nothing for an objective that is still running.
    ASSERT_GT(StepsToAdvance(w, 1, 100), 0) << "never completed";
    c.afterCompletion(w);
  }
}

// A shot-down boss escort (target type -2) comes back while the boss objective runs and is
// removed like any other aircraft once the boss is beaten.
TEST(ObjectiveLoop, BossEscortsRespawnOnlyDuringTheBossFight) {
  // One escort is shot down on each side of the boss's defeat, so the same type of aircraft shows
  // both behaviours in one flight.
  MissionWorld w;
  w.add(8);
  Objective& boss = w.add(11);
  Target& part = w.target({0, 10, 3000});
  Airplane& first = w.enemy({100, 800, 3000});
  Airplane& second = w.enemy({200, 800, 3000});
  for (Airplane* a : {&first, &second}) a->type = TargetType::RespawningAircraft;
  boss.enemy = {&part.game_object()};
  boss.friendly = {&first.game_object(), &second.game_object()};
  w.add(8);
  w.launch(true);
  w.gc->obj_index = 1;
  w.gc->ObjInit(1);
  first.Explode();
  EXPECT_GT(first.rebornCount, 0) << "comes back during the fight";
  EXPECT_FALSE(first.game_object().destroy_pending());
  // The boss has a single part, so its loss completes the objective on the next step and closes
  // the respawn phase before the second escort is shot down.
  part.isDead = true;
  w.step();
  ASSERT_EQ(w.gc->obj_index, 2);
  // These references turn false when their object is destroyed. The plain references to the
  // aircraft cannot tell, and `second` must not be used after the long run below.
  const eng::Ref<eng::GameObject> firstRef(&first.game_object());
  const eng::Ref<eng::GameObject> secondRef(&second.game_object());
  second.Explode();
  EXPECT_EQ(second.rebornCount, 0);
  // 1010 steps of 0.02 s are 20.2 s.
  w.step(1010);  // past the 20 s an ordinary wreck stays
  EXPECT_FALSE(secondRef) << "gone once the boss is beaten";
  EXPECT_TRUE(firstRef) << "the one shot down during the fight came back and stays";
}

// Each dialogue starts its own lines from the first: the second of two in a row does not
// carry on from where the first stopped.
TEST(ObjectiveLoop, ConsecutiveDialoguesEachStartFromTheirFirstLine) {
  // With a period of 10 a line comes every 9 steps and each dialogue ends after its third period,
  // so both fit well within the loop's 100 steps.
  MissionWorld w;
  w.add(8);
  Objective& a = w.add(4, 10);
  a.msgs = {"a0", "a1"};
  Objective& b = w.add(4, 10);
  b.msgs = {"b0", "b1"};
  w.add(8);
  w.launch(true);
  w.gc->obj_index = 1;
  w.gc->ObjInit(1);
  struct Seen {
    int objective;
    std::string line;
    int msg_i;
  };
  std::vector<Seen> seen;
  std::string last;
  for (int n = 0; n < 100 && w.gc->obj_index < 3; ++n) {
    w.step();
    // Only changes of the text are recorded. Starting from an empty `last` leaves out the blank
    // before the first line, while a label cleared between the dialogues would add an entry and
    // break the count of four.
    if (w.text(w.gc->ui_msg) != last) {
      last = w.text(w.gc->ui_msg);
      seen.push_back({w.gc->obj_index, last, w.gc->msg_i});
    }
  }
  // Has to stop the test on a mismatch, because the loop below indexes four entries.
  ASSERT_EQ(seen.size(), 4u);
  // By the time a line is seen, msg_i already points to the next one: 1 with the first line and 2
  // with the second. The return to 1 at "b0" shows the restart.
  const Seen expected[] = {{1, "a0", 1}, {1, "a1", 2}, {2, "b0", 1}, {2, "b1", 2}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(seen[k].objective, expected[k].objective) << k;
    EXPECT_EQ(seen[k].line, expected[k].line) << k;
    EXPECT_EQ(seen[k].msg_i, expected[k].msg_i) << k;
  }
  EXPECT_EQ(w.gc->obj_index, 3);
}
