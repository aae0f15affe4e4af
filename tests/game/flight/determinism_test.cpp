// A scripted flight repeats bit for bit: run twice, at other frame rates of the driver, and as
// the stored hash says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "game/combat/weapons/anti_air_flak.h"
#include "game/combat/weapons/bullet.h"
#include "game/flight/pilot_routines.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Runs one scripted air battle for a fixed number of physics steps and reduces its outcome to a
// hash, which must be the same for a repeated run and for different frame times. Inputs and pilots
// are functions of the fixed tick alone, so the frame rate cannot leak in through them.
// flight_hash sets up the world, drives the engine, and then mixes in each aircraft's motion and
// counters, some scene totals and a fresh random draw. A change in the order of creation or of
// random draws can alter the hash, but both runs would alter alike.
constexpr int kSteps = 600;

// Drives the player's named inputs from the step number, before anything else steps.
class Script : public eng::Behaviour {
 public:
  void fixed_update() override {
    int64_t t = scene().time().fixed_tick;
    eng::Input& in = eng::input();
    in.set_axis_override("Horizontal", 0.8f * std::sin(static_cast<float>(t) * 0.05f));
    in.set_axis_override("Vertical", t > 100 && t < 200 ? -0.4f : 0.1f);
    in.set_axis_override("Trigger", t < 30 ? -1.0f : 0.0f);
    // The trigger is held for 30 steps and released for 30, so bursts start and stop throughout
    // the run.
    in.set_button_override("Fire1", t % 60 < 30);
    in.set_button_override("Fire2", t == 150 || t == 480);
    in.set_button_override("Fire3", t == 520);
  }
};

// The computer aircraft weave and shoot, and the parked one rolls for take-off.
void script_pilots() {
  PilotRoutines& r = pilotRoutines();
  r.ChaseControl = [](Airplane& p, PlaneControl&) {
    float t = static_cast<float>(p.scene().time().fixed_tick);
    p.control.throttle = 0.8f;
    p.control.joystick = {0.3f * std::sin(t * 0.03f), -0.1f * std::cos(t * 0.02f), 0};
    p.control.gunOn = static_cast<int>(t / 40) % 2 == 0;
  };
  r.TakeoffControl = [](Airplane& p, PlaneControl&) {
    int64_t t = p.scene().time().fixed_tick;
    p.control.throttle = t > 50 ? 1.0f : 0.0f;
    p.control.joystick = {0, t > 250 ? -0.3f : 0.0f, 0};
  };
}

uint64_t flight_hash(double frame_seconds) {
  reset_world();
  eng::input().clear_overrides();
  script_pilots();
  eng::Engine engine;
  engine.set_headless(frame_seconds <= 0);
  eng::Scene& scene = engine.scene();
  scene.create_object("Script").add_component<Script>();
  Controller c = add_controller(scene);
  add_runway_and_sea(scene);
  scene.instantiate(load("targets/flak_gun"), {-600, 0, 900}, eng::Quat::identity());
  scene.create_object("Flak").add_component<AntiAirFlak>();  // bursts without an effect
  Airplane& player = spawn_in(scene, "planes/test/fighter", {-600, 300, 0});
  player.type = -1;
  c.gc->player = &player;
  player.InitSpec(0.5f, 0.6f, 0.7f, 0.8f);
  player.SetGearUp();
  player.control.sec_weapon = 3;
  player.Body()->set_velocity({0, 0, 90});
  std::vector<Airplane*> planes = {&player};
  Airplane& chaser = spawn_in(scene, "planes/test/fighter", {-600, 320, 400}, eng::Quat::euler(0, 180, 0));
  chaser.isAI = true;
  chaser.ai_state = 3;
  chaser.InitSpec(0.4f, 0.4f, 0.4f, 0.4f);
  planes.push_back(&chaser);
  Airplane& parked = spawn_in(scene, "planes/test/fighter", {-1200, 2.2f, -800});
  parked.isAI = true;
  parked.grounded = true;
  parked.ai_state = 5;
  planes.push_back(&parked);

  while (engine.fixed_steps() < kSteps) engine.frame(frame_seconds);
  EXPECT_EQ(engine.fixed_steps(), kSteps);
  eng::input().clear_overrides();
  pilotRoutines() = PilotRoutines{};

  uint64_t hash = 1469598103934665603ull;
  auto mix_bits = [&](uint32_t bits) { hash = (hash ^ bits) * 1099511628211ull; };
  auto mix = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    mix_bits(bits);
  };
  auto mix3 = [&](Vec3 v) {
    mix(v.x);
    mix(v.y);
    mix(v.z);
  };
  for (Airplane* p : planes) {
    mix3(p->transform().position());
    eng::Quat q = p->transform().rotation();
    mix(q.x), mix(q.y), mix(q.z), mix(q.w);
    mix3(p->Body()->velocity());
    mix3(p->Body()->angular_velocity());
    for (int v : {p->blood, p->knots, p->feet, p->bulletCount, p->bombCount, p->gearState, p->touchDown,
                  static_cast<int>(p->isDead), static_cast<int>(p->grounded)})
      mix_bits(static_cast<uint32_t>(v));
  }
  mix_bits(static_cast<uint32_t>(scene.find_objects_of_type<Bullet>().size()));
  mix_bits(static_cast<uint32_t>(c.gc->frame_i));
  mix_bits(static_cast<uint32_t>(c.gc->planeKills));
  mix(static_cast<float>(c.gc->distance));
  mix3(eng::random().inside_unit_sphere());  // the flak drew the same numbers
  // The flight did something worth repeating.
  EXPECT_GT(player.replay_i, kSteps - 10);
  EXPECT_NE(player.transform().position(), (Vec3{-600, 300, 0}));
  EXPECT_GT(parked.transform().position().z, -700.0f) << "the parked aircraft rolled away (and came to grief)";
  return hash;
}

// The flight's hash as this code flies it. A change that alters any flight changes it: when that
// is intended, put the hash the failure prints here and say why in the commit.
constexpr uint64_t kFlightHash = 0xf84f966a564d67e4ull;

TEST(Determinism, AScriptedFlightRepeatsAtAnyFrameRate) {
  uint64_t headless = flight_hash(0);
  EXPECT_EQ(headless, kFlightHash) << "the scripted flight now hashes to 0x" << std::hex << headless
                                   << ": something changed how it flies";
  EXPECT_EQ(flight_hash(0), headless) << "twice from fresh worlds";
  EXPECT_EQ(flight_hash(1.0 / 60), headless) << "60 frames a second";
  EXPECT_EQ(flight_hash(1.0 / 25), headless) << "25 frames a second: two steps a frame";
}

}  // namespace
