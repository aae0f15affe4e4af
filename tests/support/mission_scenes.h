#pragma once
// A minimal flight for the mission controller's tests and benchmarks, built in code: a mission
// controller with every widget its loop writes, a camera, a Mission whose objectives the test
// appends, the test fighter as the only aircraft template and one plain sky. The controller
// is created inactive; launch() wakes it (the creation steps) and runs the first step (the
// start steps). The save record is a new player's, kept in an in-memory store, and the UTC
// clock is a manual one, so a test sees exactly what the flight stored.
#include <memory>
#include <string>

#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission/mission.h"
#include "game/mission/mission_widgets.h"
#include "support/flight_scenes.h"

namespace mission_test {

// "line n" for every dynamic line, so a label names the line it came from.
std::string Line(int n);

struct MissionWorld {
  eng::Scene scene;
  std::unique_ptr<eng::KeyValueStore> store;
  eng::ManualClock clock;
  GameControl* gc = nullptr;
  CameraControl* cam = nullptr;
  Mission* mission = nullptr;
  eng::Transform* start = nullptr;  // objective 0's initTrans: the player's spawn point

  // campaign mode 0, mission 0, plane 4's slot filled with the test fighter
  MissionWorld();
  ~MissionWorld();
  MissionWorld(const MissionWorld&) = delete;
  MissionWorld& operator=(const MissionWorld&) = delete;

  // Appends an objective (the first gets `start` as its initTrans); the reference stays valid
  // for up to 32 objectives.
  Objective& add(int type, int countdown = 120);
  // A marker object with a tag, active.
  eng::Transform& marker(eng::Vec3 at, const std::string& tag = "WP");
  // A computer aircraft of the mission, hidden until an objective shows it.
  Airplane& enemy(eng::Vec3 at, bool hidden = true);
  // A plain target (a box) of the mission.
  Target& target(eng::Vec3 at, const std::string& tag = "DotR");

  // The creation steps, then one fixed step (the start steps and the first loop step); with
  // `hold`, the player's aircraft is held (hold_player) before that step.
  void launch(bool hold = false);
  void step(int n = 1);
  // Takes the flight model out of the player's aircraft: its body stays where it is put and
  // its read-outs (knots, feet) hold what the test writes. For tests of the loop alone.
  void hold_player();
  // Moves the flight's clocks back, as if `seconds` had passed since the objective (and the
  // flight) started: long limits without long runs.
  void age(float seconds);

  Airplane& player() const { return *gc->player; }
  std::string text(const eng::Ref<eng::Text>& label) const { return label ? label->text : "<unset>"; }
  template <class T>
  bool shown(T* widget) const {
    return widgets::Shown(widget);
  }
};

}  // namespace mission_test
