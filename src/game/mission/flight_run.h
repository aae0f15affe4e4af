#pragma once
// One flight run without a window (the app's --headless with a mission): feeds the scripted
// input (through the input layer, as devices would) or the autopilot (as the player's input)
// before each fixed step, tells when the flight is over (the result or failure panel would show)
// and writes what the flight did into the run's report.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/game_save.h"
#include "game/mission/autopilot.h"
#include "game/mission/input_script.h"

class GameControl;
namespace eng {
class Scene;
}

struct FlightRunOptions {
  std::string inputFile;  // scripted input; empty: none
  bool autopilot = false;
  int64_t wavesToClear = 0;  // a survival run ends once this many waves are cleared; 0: never
};

class FlightRun {
 public:
  explicit FlightRun(FlightRunOptions options) : options_(std::move(options)) {}
  // Gives the player's controls back to the reader that had them.
  ~FlightRun();
  FlightRun(const FlightRun&) = delete;
  FlightRun& operator=(const FlightRun&) = delete;

  // Reads the input file; an error message when it cannot be used. Takes the save record as
  // it stands before the flight, for the report's list of changes. With the autopilot, the
  // player's controls read the autopilot from now on.
  std::string Prepare();
  // Before fixed step `step` (counted from the start of the run).
  void BeforeStep(eng::Scene& scene, int64_t step);
  // The flight is over: accomplished with its result box shown, failed, refused at set-up, or
  // a survival run that has cleared the waves asked for.
  bool Finished(const eng::Scene& scene) const;
  // The flight has ended: a live flight stores its replay, as the replay button would.
  void End(eng::Scene& scene);
  // Why End could not store the live flight's replay, or what was wrong with the replay that was
  // played; empty when all went well.
  const std::string& ReplayError() const { return replayError_; }
  // gameState, obj_index, objectiveType, failReason, planeKills, wave, distance, rewardPaid,
  // plane, figures, saveChanged, saveFailed, stateHash, replay (and refused, when the flight
  // could not start).
  void Report(const eng::Scene& scene, nlohmann::ordered_json& report) const;

 private:
  FlightRunOptions options_;
  InputScript script_;
  MissionAutopilot autopilot_;
  PlayerInput autopilotInput_;  // what the autopilot holds for the coming step
  PlayerInputReader devices_;   // the reader the autopilot took over from
  bool readerTaken_ = false;
  GAMESAVE before_;
  nlohmann::ordered_json replay_;  // what End did with the replay
  std::string replayError_;
};

// A hash of the flight's state: every target's pose, motion and hit points, the aircraft's
// commands and counters, the bullets in flight and the controller's counters. Two runs of one
// build with the same launch and inputs give the same hash, and so do a flight and its replay
// (the replay's own frame counter is not part of the flight).
uint64_t FlightStateHash(const eng::Scene& scene);

// The mission controller of a scene, or null.
GameControl* FindGameControl(const eng::Scene& scene);

// Each save field whose value differs, by path ("funds", "campaignSave[0].missionState[1]"),
// with its value before and after.
nlohmann::ordered_json SaveChanges(const GAMESAVE& before, const GAMESAVE& after);
