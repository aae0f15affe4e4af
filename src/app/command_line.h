#pragma once
// The one command-line contract of the game. `propwash --help` prints usage_text().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool help = false;
  std::optional<std::string> data_dir;   // --data-dir DIR
  bool validate = false;                 // --validate
  bool headless = false;                 // --headless
  std::optional<std::string> scene;      // --scene NAME
  std::optional<int64_t> max_steps;      // --max-steps N
  std::optional<std::string> report;     // --report FILE or -
  std::optional<std::string> language;   // --language en|zh|ja|ko: the texts' language, whatever the system says
  // Window and measurement.
  std::optional<int64_t> frames;         // --frames N
  std::optional<std::string> screenshot; // --screenshot FILE
  bool windowed = false;                 // --windowed
  bool fullscreen = false;               // --fullscreen
  std::optional<int> width, height;      // --size WxH
  bool vsync = true;                     // --vsync | --no-vsync (the last one given wins)
  // Launching a flight without the menu.
  std::optional<int> mode, mission, map, sky, plane;  // --mode N --mission N --map N --sky N --plane N
  bool offered_plane = false;             // --offered-plane: the mission's plane, upgraded to its PV
  std::optional<std::string> input_file;  // --input FILE (scripted input, headless)
  bool autopilot = false;                 // --autopilot (headless)
  std::optional<int64_t> waves;           // --waves N: a survival run ends with N waves cleared
  bool replay = false;                    // --replay: the data folder's stored replay
  std::optional<uint64_t> seed;           // --seed N
  std::optional<double> soak_hours;       // --soak HOURS (headless): flights back to back, memory sampled
  std::optional<std::string> telemetry;   // --telemetry FILE or -: a line a second about the flight
  // Driving the menu without a window.
  std::optional<std::string> menu_script; // --menu-script FILE (headless)
  // The host application.
  std::optional<std::string> host_socket; // --host-socket PATH
  bool list_achievements = false;         // --list-achievements
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the line parsed
};

ParseResult parse_command_line(const std::vector<std::string>& args);  // without argv[0]
std::string usage_text();

}  // namespace app
