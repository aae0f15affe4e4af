/*
 * Writes a line of telemetry when the flight's step count enters another second, to stderr or to a
 * file that it opens and closes itself. Until Open has succeeded, each pass returns without
 * writing.
 */
#include "app/telemetry_output.h"

#include <cerrno>
#include <cstring>

#include "engine/core/time.h"
#include "game/mission/flight_run.h"
#include "game/mission/flight_telemetry.h"
#include "game/mission/game_control.h"

namespace app {
namespace {
constexpr int64_t kStepsPerSecond = 50;  // fixed steps of 0.02 s
}  // namespace

TelemetryOutput::~TelemetryOutput() {
  if (ownsFile_ && out_) std::fclose(out_);
}

std::string TelemetryOutput::Open(const std::string& path) {
  if (path == "-") {
    out_ = stderr;
    return {};
  }
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) return "--telemetry: cannot write '" + path + "': " + std::strerror(errno);
  ownsFile_ = true;
  return {};
}

void TelemetryOutput::interface_pass(eng::Scene& scene) {
  const GameControl* gc = FindGameControl(scene);
  if (!out_ || !gc) return;
  // Whole division: steps 0 to 49 are second 0 and step 50 starts second 1. As lastSecond_ begins
  // at -1, second 0 is written too.
  const int64_t second = gc->frame_i / kStepsPerSecond;
  if (second == lastSecond_) return;
  lastSecond_ = second;
  const std::string line = FlightTelemetryLine(*gc, static_cast<double>(gc->frame_i) / kStepsPerSecond);
  std::fprintf(out_, "%s\n", line.c_str());
  std::fflush(out_);  // the reading tool follows the file as it grows
}

}  // namespace app
