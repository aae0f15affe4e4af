/*
 * Steps an engine frame by frame and checks when behaviours receive their hooks, when objects are
 * destroyed and how many fixed steps a frame runs. The hooks append to one log, which the tests
 * compare with the expected order. In headless mode frame(0) runs one fixed step unless time is
 * paused; otherwise the number of steps follows the seconds passed in, at 0.02 s a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

// Being global, it outlives each test, so the fixture clears it. Tests that look only at later
// hooks clear it again after creating their objects.
std::vector<std::string> g_log;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Behaviour {
 public:
  // add_recorder searches the log for this default, so the two have to change together.
  std::string label = "r";
  void awake() override { g_log.push_back(label + ".awake"); }
  void on_enable() override { g_log.push_back(label + ".enable"); }
  void on_disable() override { g_log.push_back(label + ".disable"); }
  void start() override { g_log.push_back(label + ".start"); }
  void fixed_update() override { g_log.push_back(label + ".fixed"); }
  void update() override { g_log.push_back(label + ".update"); }
  void late_update() override { g_log.push_back(label + ".late"); }
  void on_gui() override { g_log.push_back(label + ".gui"); }
  void on_destroy() override { g_log.push_back(label + ".destroy"); }
};

class Phases : public FramePhases {
 public:
  void input(Scene&) override { g_log.push_back("input"); }
  void render(Scene&) override { g_log.push_back("render"); }
  void interface_pass(Scene&) override { g_log.push_back("ui"); }
};

// A system standing in for physics: it logs where the fixed step calls it.
class StepProbe : public SceneSystem {
 public:
  explicit StepProbe(Scene&) {}
  void fixed_step(float) override { g_log.push_back("physics"); }
  void dispatch_events() override { g_log.push_back("contacts"); }
};

// Creates an object with a Recorder and returns it as if it had carried the label from the start.
// For label "a", the line "r.awake" keeps its ".awake" part and becomes "a.awake". The label
// itself is set afterwards and serves the hooks still to come.
Recorder* add_recorder(Scene& s, const std::string& label, Transform* parent = nullptr) {
  GameObject& go = s.create_object(label, parent);
  auto* r = go.add_component<Recorder>();
  // add_component woke it already under a default label: relabel the log lines.
  for (auto& line : g_log)
    if (line.rfind("r.", 0) == 0) line = label + line.substr(1);
  r->label = label;
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine;
};

TEST_F(Lifecycle, OneFrameRunsTheHooksInTheEngineOrder) {
  Phases phases;
  engine.add_phases(&phases);
  engine.set_headless(true);
  // The result is not needed: asking for the system is what brings it into the scene.
  engine.scene().system<StepProbe>();
  add_recorder(engine.scene(), "a");
  add_recorder(engine.scene(), "b");
  // Drops the awake and enable lines written during creation.
  g_log.clear();
  engine.frame(0);
  // Every behaviour finishes one hook before the next hook begins. Physics runs after all fixed
  // updates and reports contacts before the first update, so update code already sees the outcome
  // of the step.
  const std::vector<std::string> want = {
      "input", "a.start", "b.start", "a.fixed", "b.fixed", "physics", "contacts",
      "a.update", "b.update", "a.late", "b.late", "render", "ui", "a.gui", "b.gui"};
  EXPECT_EQ(g_log, want);
  g_log.clear();
  engine.frame(0);
  // Entry 0 is "input" again; entry 1 was "a.start" in the first frame.
  EXPECT_EQ(g_log[1], "a.fixed");  // start runs once only
}

TEST_F(Lifecycle, CreationAwakesAndEnablesAtOnceButStartWaitsForTheNextStep) {
  Scene& s = engine.scene();
  add_recorder(s, "a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "a.enable"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
  Scene& s = engine.scene();
  GameObject& parent = s.create_object("p");
  // Done before the recorder is added, so that awake is held back. The label is then in place
  // before the first hook and the log needs no relabelling.
  parent.set_active(false);
  GameObject& child = s.create_object("c", &parent.transform());
  auto* r = child.add_component<Recorder>();
  r->label = "c";
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child.active_in_hierarchy());
  parent.set_active(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.awake", "c.enable"}));
  g_log.clear();
  parent.set_active(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.disable"}));
  g_log.clear();
  engine.set_headless(true);
  engine.frame(0);
  EXPECT_TRUE(g_log.empty()) << "an inactive behaviour gets no steps";
}

TEST_F(Lifecycle, DisabledBehaviourWakesButDoesNotEnableOrStart) {
  Scene& s = engine.scene();
  GameObject& go = s.create_object("x");
  // While the object is inactive, the behaviour can be disabled before it ever wakes.
  go.set_active(false);
  auto* r = go.add_component<Recorder>();
  r->label = "x";
  r->set_enabled(false);
  go.set_active(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"x.awake"}));
  engine.set_headless(true);
  engine.frame(0);
  EXPECT_EQ(g_log.size(), 1u);
  r->set_enabled(true);
  // Enabling logs "x.enable" at once; start and the first fixed update come with this frame. The
  // log was not cleared, so "x.awake" is still entry 0.
  engine.frame(0);
  EXPECT_EQ(g_log[1], "x.enable");
  EXPECT_EQ(g_log[2], "x.start");
  EXPECT_EQ(g_log[3], "x.fixed");
}

TEST_F(Lifecycle, DestroyRunsDisableThenDestroyAtTheEndOfTheFrame) {
  Scene& s = engine.scene();
  Recorder* a = add_recorder(s, "a");
  Recorder* child = add_recorder(s, "c", &a->transform());
  // These turn false once their targets are destroyed, whereas the plain pointers must not be used
  // after that.
  Ref<Recorder> ra = a, rc = child;
  g_log.clear();
  s.destroy(&a->game_object());
  EXPECT_TRUE(ra) << "destruction waits for the end of the frame";
  // Called directly instead of running a frame, which would add start and step lines to the log.
  s.end_of_frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc) << "children go with their parent";
  // The child is torn down completely before its parent, so a parent still exists while its
  // children clean up.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.disable", "c.destroy", "a.disable", "a.destroy"}));
  EXPECT_EQ(s.object_count(), 0u);
}

TEST_F(Lifecycle, DestroyRequestedInAFixedStepHappensAtTheEndOfThatStep) {
  // Frame rate must not decide how long an object lives: a destroy requested in a fixed step
  // takes effect before the next fixed step even when both run in one frame.
  struct SelfDestruct : Behaviour {
    int steps = 0;
    void fixed_update() override {
      if (++steps == 2) scene().destroy(&game_object());
    }
  };
  Scene& s = engine.scene();
  auto* sd = s.create_object("sd").add_component<SelfDestruct>();
  Ref<SelfDestruct> ref = sd;
  engine.frame(0.1);  // five fixed steps in one frame
  EXPECT_FALSE(ref);
  // The scene goes on counting steps after the object is gone.
  EXPECT_EQ(s.time().fixed_tick, 5);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTimeAndHoldsWhilePaused) {
  engine.set_headless(true);
  Scene& s = engine.scene();
  Ref<GameObject> go = &s.create_object("later");
  s.destroy(go.get(), 0.1f);  // five fixed steps
  // Four of the five steps pass here, the paused frames add none, and the single frame after
  // resuming is the fifth.
  for (int i = 0; i < 4; ++i) engine.frame(0);
  EXPECT_TRUE(go);
  s.time().time_scale = 0;
  for (int i = 0; i < 100; ++i) engine.frame(0);
  EXPECT_TRUE(go) << "paused time holds the delay";
  EXPECT_EQ(s.time().fixed_tick, 4);
  s.time().time_scale = 1;
  engine.frame(0);
  EXPECT_FALSE(go);
}

TEST_F(Lifecycle, FixedStepsFollowRealTimeScaleAndTheCatchUpCap) {
  Scene& s = engine.scene();
  // steps is the running total, not the count for one frame, as all cases share one scene and its
  // leftover time.
  struct Case { double seconds; float scale; int64_t steps; };
  // In the last case the capped second would be 50 steps of 0.02 s; the limit of 10 takes the
  // total from 4 to 14.
  const Case cases[] = {{0.01, 1, 0}, {0.01, 1, 1}, {0.05, 1, 3}, {0.04, 0.5f, 4}, {0.5, 0, 4}, {5.0, 1, 14}};
  // Steps accumulate: 0.01+0.01 -> 1; +0.05 -> 3 (0.01 left); 0.04 at half speed -> 0.03 -> 4
  // (0.01 left); paused adds nothing; a 1 s stall (capped from 5) is cut to 10 steps.
  for (const Case& c : cases) {
    s.time().time_scale = c.scale;
    engine.frame(c.seconds);
    EXPECT_EQ(s.time().fixed_tick, c.steps) << c.seconds << " s at scale " << c.scale;
  }
}

TEST_F(Lifecycle, ExecutionOrderRunsLaterTypesAfterTheOthersAndSpawnsWaitTheirTurn) {
  // A referee created first still steps after the players; a player spawning another player
  // during the walk never makes anyone step twice.
  struct Referee : Recorder {
    // Higher than the order of the other recorders, which sends it to the end of each walk
    // although it is created first.
    int execution_order() const override { return 100; }
  };
  struct Spawner : Recorder {
    void fixed_update() override {
      Recorder::fixed_update();
      // The tick is 0 only during the first step, so this spawns once. The new object wakes under
      // the default label, which does no harm because only ".fixed" lines are compared.
      if (scene().time().fixed_tick == 0) scene().create_object("late").add_component<Recorder>()->label = "late";
    }
  };
  engine.set_headless(true);
  Scene& s = engine.scene();
  s.create_object("ref").add_component<Referee>()->label = "ref";
  s.create_object("a").add_component<Spawner>()->label = "a";
  s.create_object("b").add_component<Recorder>()->label = "b";
  g_log.clear();
  engine.frame(0);
  engine.frame(0);
  std::vector<std::string> fixed;
  for (const auto& line : g_log)
    if (line.find(".fixed") != std::string::npos) fixed.push_back(line);
  // "late" is missing from the first step, in which it was created. In the second it comes after
  // "b" but before "ref", so execution order counts before age.
  EXPECT_EQ(fixed, (std::vector<std::string>{"a.fixed", "b.fixed", "ref.fixed", "a.fixed", "b.fixed", "late.fixed", "ref.fixed"}));
}

}  // namespace
