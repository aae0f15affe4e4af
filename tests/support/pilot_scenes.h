#pragma once
// Scenes for the mission pilot's scenario tables and its benchmark: a mission built in code
// (mission_scenes.h) whose player flies one of the game's planes with the mission pilot at the
// stick, over a sea that reaches 30 km out, with the game's aircraft as friends and enemies;
// and the duel start geometries the computer pilots' duel report draws.
#include <array>
#include <cstdint>
#include <string>

#include "game/flight/player_input.h"
#include "game/mission/autopilot.h"
#include "support/mission_scenes.h"

namespace pilot_test {

// A plane template of the game by number: "planes/plane04".
std::string PlaneTemplate(int plane);
// The plane table's own figures of a plane (stage 0).
std::array<float, 4> TableFigures(int plane);

struct PilotRange {
  mission_test::MissionWorld w;
  MissionAutopilot pilot;

  // The player flies plane `plane` with the four figures; the pilot holds the player's input
  // reader until the range is gone.
  PilotRange(int plane, std::array<float, 4> figures);
  ~PilotRange();
  PilotRange(const PilotRange&) = delete;
  PilotRange& operator=(const PilotRange&) = delete;

  // Objective 0, a placement: the player in the air at `at`, heading `heading` degrees (0 is
  // +z) at `speed` m/s, the controls live after `countdown` steps.
  Objective& Place(eng::Vec3 at, float heading, float speed, int countdown = 10);
  // A computer aircraft of the game, in the air at `at`, heading `heading` at `speed`, with its
  // template's figures (or `figures`), flying state `state`, tagged `tag`, shown from the
  // start (or hidden until an objective shows it); its home is a route point above `home`.
  Airplane& Aircraft(int plane, eng::Vec3 at, float heading, float speed, int state, const char* tag,
                     bool shown = true, const float* figures = nullptr);

  // The creation and first steps of the flight.
  void Launch();
  // Flies one step with the pilot at the stick: its decision, then the step flown with it.
  void Step() { Fly(Decide()); }
  PlayerInput Decide() { return pilot.Step(*w.gc); }
  void Fly(const PlayerInput& input);
  // Flies until the flight is accomplished or over, or `limit` steps; returns the steps flown.
  int FlyToTheEnd(int limit);
  int state() const { return w.gc->gameState; }

 private:
  PlayerInput input_;
  PlayerInputReader kept_;
};

// A start of a duel as the computer pilots' duel report draws it from a seed: 800 to 2500 m
// apart, each at 800 to 2500 m of height, with a random heading and a speed of 90 to 130 m/s.
struct DuelStart {
  eng::Vec3 first, second;
  float firstHeading = 0, secondHeading = 0, firstSpeed = 0, secondSpeed = 0;
};
DuelStart DrawDuelStart(uint64_t seed);

}  // namespace pilot_test
