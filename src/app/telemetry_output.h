#pragma once
// --telemetry FILE: a line a second of flight time about the player's flight
// (game/mission/flight_telemetry.h), for a tool that plays in a window and decides its next
// presses from what it reads. "-" writes to stderr. It only reads the flight.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"

namespace app {

class TelemetryOutput final : public eng::FramePhases {
 public:
  ~TelemetryOutput() override;
  // Opens the file (truncating it); the reason when it cannot be written.
  std::string Open(const std::string& path);
  void interface_pass(eng::Scene& scene) override;

 private:
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
  int64_t lastSecond_ = -1;  // the flight second last written
};

}  // namespace app
