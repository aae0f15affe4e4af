// The replay of the player's flight: each step's commands recorded in memory, written to the
// data folder's "Replay.dat" when the player asks to watch, read back when the replay flight's
// aircraft first starts, and played one frame per step in place of the player.
#include <algorithm>

#include "engine/core/log.h"
#include "game/flight/airplane.h"
#include "game/flight/replay_file.h"
#include "game/record/flight_record.h"

void Airplane::RecordControl() {
  if (replay_i < 0 || replay_i >= ReplayMax || static_cast<size_t>(replay_i) >= replay.size()) return;
  replay[static_cast<size_t>(replay_i)] = control;
  replay_i += 1;
}

void Airplane::ReplayControl() {
  if (replay_i < total_i - 1 && static_cast<size_t>(replay_i) < replay.size()) {
    control = replay[static_cast<size_t>(replay_i)];
    SetShake(control.gunOn);
    replay_i += 1;
  }
  if (ai_state == AiState::BombingRun) BombingControl();
}

std::string Airplane::SaveReplay() {
  const FlightRecord* gc = GCtrl.get();
  if (!gc || gc->replayFile.empty()) {
    eng::log_warn("replay: the game has no data folder to keep the replay in");
    return "no data folder to keep the replay in";
  }
  const size_t limit = std::min(replay.size(), static_cast<size_t>(std::max(ReplayMax, 0)));
  size_t frames = std::min(static_cast<size_t>(std::max(replay_i, 0)), limit);
  // The player plays frames 0 to n - 2 and then holds the commands: a closing copy of the last
  // frame lets every recorded step play, so the replay flies exactly as the flight did.
  if (frames > 0 && frames < limit) {
    replay[frames] = replay[frames - 1];
    frames += 1;
  }
  if (std::string error = WriteReplayFile(gc->replayFile, std::span(replay.data(), frames)); !error.empty()) {
    eng::log_warn("replay: not saved: {}", error);
    return error;
  }
  total_i = static_cast<int>(frames);
  eng::log_info("replay: {} frames saved to {}", frames, gc->replayFile.string());
  return {};
}

void Airplane::LoadReplay() {
  replay_i = 0;
  total_i = 0;
  replayProblem.clear();
  const FlightRecord* gc = GCtrl.get();
  if (!gc || gc->replayFile.empty()) {
    replayProblem = "the game has no data folder to read a replay from";
    eng::log_warn("replay: {}; the aircraft keeps its commands", replayProblem);
    return;
  }
  ReplayRead read = ReadReplayFile(gc->replayFile, ReplayMax);
  replayProblem = read.problem;
  if (read.refused) {
    eng::log_warn("replay: {} is not played: {}; the aircraft keeps its commands", gc->replayFile.string(), read.problem);
    return;
  }
  if (!read.problem.empty()) eng::log_warn("replay: {}: {}", gc->replayFile.string(), read.problem);
  if (replay.size() < read.frames.size()) replay.resize(read.frames.size());
  std::copy(read.frames.begin(), read.frames.end(), replay.begin());
  total_i = static_cast<int>(read.frames.size());
  eng::log_info("replay: {} frames read from {}", total_i, gc->replayFile.string());
}
