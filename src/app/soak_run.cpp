#include "app/soak_run.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/flight_launch.h"
#include "app/run_report.h"
#include "engine/core/engine.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "game/mission/mission_choice.h"
#include "game/platform/platform.h"

namespace app {
namespace {

using nlohmann::ordered_json;

constexpr char kMissionScene[] = "Mission";
constexpr int64_t kStepsPerMinute = 3000;                       // fixed steps of 0.02 s
constexpr int64_t kSurvivalStepsPerMap = 60 * kStepsPerMinute;  // an hour of waves on each map
constexpr int64_t kMaxFlightSteps = 30 * kStepsPerMinute;       // a flight that holds this long is stopped
constexpr int kSurvivalMaps = 5;                                // the scene numbers of the map-based modes

struct Flight {
  DirectLaunch launch;
  std::string label;
};

enum class Outcome { Refused, Won, Lost, Stopped };

struct Tally {
  int flights = 0, won = 0, lost = 0, stopped = 0;
  int64_t steps = 0;
};

// The heap in use now, in KiB (what the allocator has handed out and not had back): unlike the
// resident memory it does not count freed pages the allocator keeps.
long heap_in_use_kb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// The resident memory now, in KiB (the second figure of /proc/self/statm, in pages).
long current_rss_kb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
 public:
  Soak(eng::Engine& engine, int64_t steps) : engine_(engine), limit_(steps) {}

  bool done() const { return total_ >= limit_ || engine_.quit_requested(); }

  // Flies one flight to its end (or kMaxFlightSteps, or the end of the soak), counting its steps;
  // Refused when the mission cannot start.
  Outcome fly(const Flight& f, std::string& why, int64_t& steps) {
    steps = 0;
    why = WriteDirectLaunch(eng::key_value_store(), f.launch);
    if (!why.empty()) return Outcome::Refused;
    // A refused flight goes back to the menu; the soak goes on to its next flight instead.
    engine_.scene().clear_pending_load();
    if (!engine_.load_scene_now(kMissionScene)) {
      why = "the \"Mission\" scene did not load";
      return Outcome::Refused;
    }
    FlightRun run(FlightRunOptions{"", /*autopilot=*/true});
    run.Prepare();
    while (steps < kMaxFlightSteps && !done()) {
      run.BeforeStep(engine_.scene(), steps);
      engine_.frame(0);
      ++steps;
      count_step();
      if (run.Finished(engine_.scene()) || engine_.scene().name() != kMissionScene) break;
    }
    const GameControl* gc = FindGameControl(engine_.scene());
    if (!gc || !gc->refusedMission.empty()) {
      why = gc ? gc->refusedMission : "no mission controller";
      return Outcome::Refused;
    }
    Tally& t = tallies_[f.label];
    t.flights += 1;
    t.steps += steps;
    if (gc->gameState == GameState::Accomplished) {
      t.won += 1;
      return Outcome::Won;
    }
    if (gc->gameState == GameState::Over) {
      t.lost += 1;
      return Outcome::Lost;
    }
    t.stopped += 1;
    return Outcome::Stopped;
  }

  void report(ordered_json& out, const std::vector<std::string>& refused, int survivalMaps) const {
    ordered_json missions = ordered_json::object();
    int flights = 0;
    for (const auto& [label, t] : tallies_) {
      missions[label] = {{"flights", t.flights}, {"won", t.won}, {"lost", t.lost}, {"stopped", t.stopped},
                         {"gameSeconds", static_cast<double>(t.steps) * 0.02}};
      flights += t.flights;
    }
    ordered_json samples = ordered_json::array();
    for (const Sample& s : samples_) samples.push_back({s.minute, s.rssKb, s.peakKb, s.heapKb});
    const long first = samples_.empty() ? peak_rss_kb() : samples_.front().peakKb;
    const long peak = peak_rss_kb();
    out["gameSeconds"] = static_cast<double>(total_) * 0.02;
    out["flights"] = flights;
    out["survivalMapsFlown"] = survivalMaps;
    out["missions"] = missions;
    out["notAuthored"] = refused;
    out["peakRssFirstMinuteKb"] = first;
    out["peakRssFirstRoundKb"] = first_round_peak_kb_;
    out["firstRoundMinutes"] = first_round_minute_;
    out["peakRssKb"] = peak;
    out["rssEndKb"] = current_rss_kb();
    out["growthAfterFirstMinute"] = growth_after_first_minute();
    if (went_round()) out["growthAfterFirstRound"] = growth_after_first_round();
    else out["growthAfterFirstRound"] = nullptr;  // too short to tell
    out["heapFirstRoundKb"] = first_round_heap_kb_;
    out["heapEndKb"] = heap_in_use_kb();
    out["samples"] = samples;  // [game minute, resident KiB, peak resident KiB, heap in use KiB]
  }

  // The peak's growth since the first minute of game time, as a fraction of it.
  double growth_after_first_minute() const {
    return samples_.empty() ? 0 : growth_since(samples_.front().peakKb);
  }
  // The peak's growth since the soak went once round its whole cycle of flights (and on into
  // the first flight of the next round, the one change of scene the first round lacks): before
  // that, each new mission brings templates the content library loads once and keeps for the run
  // (a retry or a replay parses nothing), and a larger scene raises the peak once, which is not
  // the growth of a long session.
  // A soak that ends before it has gone round once has no growth to judge.
  bool went_round() const { return first_round_peak_kb_ != 0; }
  double growth_after_first_round() const { return growth_since(first_round_peak_kb_); }
  void first_round_done() {
    if (first_round_peak_kb_) return;
    first_round_peak_kb_ = peak_rss_kb();
    first_round_heap_kb_ = heap_in_use_kb();
    first_round_minute_ = total_ / kStepsPerMinute;
  }

 private:
  struct Sample {
    int64_t minute;
    long rssKb, peakKb, heapKb;
  };
  long first_minute() const { return samples_.empty() ? peak_rss_kb() : samples_.front().peakKb; }
  double growth_since(long base) const {
    return (static_cast<double>(peak_rss_kb()) - static_cast<double>(base)) / static_cast<double>(base);
  }
  void count_step() {
    if (++total_ % kStepsPerMinute == 0) samples_.push_back({total_ / kStepsPerMinute, current_rss_kb(), peak_rss_kb(), heap_in_use_kb()});
  }

  eng::Engine& engine_;
  int64_t limit_;
  int64_t total_ = 0;
  std::vector<Sample> samples_;
  std::map<std::string, Tally> tallies_;
  long first_round_peak_kb_ = 0;
  long first_round_heap_kb_ = 0;
  int64_t first_round_minute_ = 0;
};

}  // namespace

int run_headless_soak(eng::Engine& engine, const CommandLine& o) {
  GameData::EnsureLoaded();
  // A refused flight ends the run when there is no menu to go back to; the soak goes on to the
  // next flight instead.
  const std::function<void()> quit = Platform::Shell().requestQuit;
  Platform::Shell().requestQuit = [] {};
  Soak soak(engine, static_cast<int64_t>(*o.soak_hours * 60 * kStepsPerMinute));
  std::vector<std::string> refused;
  std::string why;
  int64_t steps = 0;

  // Survival: an hour of waves on each map, flight after flight (each ends when the player is
  // shot down).
  int survivalMaps = 0;
  for (int map = 0; map < kSurvivalMaps && !soak.done(); ++map) {
    Flight f{{kSurvivalMode, 0, map, 0, 4}, fmt::format("survival map {}", map)};
    int64_t flown = 0;
    bool flew = false;
    while (flown < kSurvivalStepsPerMap && !soak.done()) {
      if (soak.fly(f, why, steps) == Outcome::Refused) {
        if (!flew) refused.push_back(f.label + ": " + why);
        break;
      }
      flew = true;
      flown += std::max<int64_t>(steps, 1);
    }
    survivalMaps += flew;
  }

  // Every campaign mission the game has, round after round.
  std::vector<Flight> campaign;
  for (int c = 0; c < kCampaignCount; ++c)
    for (size_t m = 0; m < GameData::campaignData[static_cast<size_t>(c)].missionData.size(); ++m)
      campaign.push_back({{c, static_cast<int>(m), 0, 0, 4}, fmt::format("campaign {} mission {}", c, m)});
  for (int round = 0; !soak.done() && !campaign.empty(); ++round) {
    std::vector<Flight> flown;
    for (const Flight& f : campaign) {
      if (soak.done()) break;
      if (soak.fly(f, why, steps) == Outcome::Refused) {
        if (round == 0) refused.push_back(f.label + ": " + why);
        continue;
      }
      flown.push_back(f);
      if (round == 1 && flown.size() == 1) soak.first_round_done();
    }
    campaign = std::move(flown);  // later rounds fly only what flew
  }

  Platform::Shell().requestQuit = quit;
  const bool saved = store_pending_save();
  soak.report(run_report()["soak"], refused, survivalMaps);
  const double gameSeconds = run_report()["soak"]["gameSeconds"].get<double>();
  if (!soak.went_round()) {
    std::fprintf(stderr,
                 "propwash: soak: %.0f game seconds; peak memory %+.1f %% after the first minute; the soak ended "
                 "before every flight had flown once, so there is no growth to judge\n",
                 gameSeconds, soak.growth_after_first_minute() * 100);
    return saved ? 0 : kSaveFailedStatus;
  }
  std::fprintf(stderr,
               "propwash: soak: %.0f game seconds; peak memory %+.1f %% after the first minute, %+.1f %% after every "
               "flight had flown once (limit %.0f %%)\n",
               gameSeconds, soak.growth_after_first_minute() * 100, soak.growth_after_first_round() * 100,
               kSoakGrowthLimit * 100);
  if (!saved) return kSaveFailedStatus;
  return soak.growth_after_first_round() > kSoakGrowthLimit ? kSoakGrowthStatus : 0;
}

}  // namespace app
