#pragma once
// Flights started from the command line, without the menu: the launch options become the
// launch keys, the "Mission" scene is the one to load, and a headless run flies until the end
// of the flight (or --max-steps) with scripted input or the autopilot.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/command_line.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace app {

struct FlightChoice {
  bool flight = false;  // the run is a flight: load "Mission"
  std::string scene;    // the scene to load
  std::string error;    // why the run cannot start
  int status = 1;       // the exit status when it cannot: 2 for an unusable input file
};

// What the options ask for: --mode/--mission/--map/--sky/--plane launch a flight, and so do
// --input and --autopilot alone (training mission 0 in plane 4); --scene NAME loads that scene;
// without any of them the game starts with its start-up screens ("Agreement"), or, while those
// do not exist, with the flight or the sample scene. An --input file and a --menu-script are
// read here, so that a broken one stops the run before any launch key is written.
FlightChoice choose_start(const CommandLine& o, const std::filesystem::path& assets);

// Writes the launch keys of the options' flight into the store: for --replay, "Replay" = 1 over
// the keys the last flight left, when dataFolder holds its replay. Empty, or the error.
std::string write_launch_keys(const CommandLine& o, const std::filesystem::path& dataFolder);

// The random generator's seed for the run: --seed, else for --replay the seed the replayed
// flight was flown with, else the fixed default.
uint64_t run_seed(const CommandLine& o);

// The seed a scene is loaded with: a replay's "Mission" ("Replay" 1, however it was launched:
// --replay or the menu's replay button) draws with the seed its flight was flown with, unless
// --seed names one; every other scene with the run's seed.
uint64_t scene_seed(const CommandLine& o, const std::string& scene, uint64_t runSeed);

// Called at every scene load: a live flight's "Mission" scene keeps its seed in the store, so
// that its replay draws the same numbers in a later run.
void remember_flight_seed(const std::string& scene, uint64_t seed);

// The exit status of a run whose progress could not be stored.
inline constexpr int kSaveFailedStatus = 3;
// The exit status of a replay whose file was damaged (what it could read was played): the status
// of an unusable input file.
inline constexpr int kBadReplayStatus = 2;

// The headless loop of a flight: until the flight is over, --max-steps or a quit. Adds the
// flight's results to the run report. Returns the exit status (1 when the flight was refused,
// kSaveFailedStatus when its result or its replay could not be saved, kBadReplayStatus when the
// replay it played was damaged).
int run_headless_flight(eng::Engine& engine, const CommandLine& o);

// The end of a run is its last save point: a save that failed before is tried once more. False,
// with a message on stderr, when the record in memory is still not stored.
bool store_pending_save();

// Why the scene's flight was refused (the mission, plane or sky it names does not exist, ...);
// empty when it was not, or when the scene holds no flight.
std::string refused_flight(const eng::Scene& scene);

}  // namespace app
