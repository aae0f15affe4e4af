// The balance report of computer fighters (disabled by default; it measures, it checks
// nothing): duels of two equal fighters from 50 start geometries, each up to five minutes,
// with how each one ended, for the game's first fighters of both sides and its most agile one.
// Run it from a release build:
//   build/release/tests/game/flight/ai/test_game_flight_ai --gtest_also_run_disabled_tests
//     --gtest_filter=*DuelReport*
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/ai_scenes.h"

using namespace ai_test;
using eng::Vec3;

namespace {

constexpr int kSeeds = 50;
constexpr int kSteps = 5 * 60 * 50;  // five minutes of 0.02 s steps

// How a duel ended: one shot down, both shot down in the same step (a head-on pass between
// equals), one flown into the ground or sea, a collision, or neither within five minutes.
enum End { ShotDown, BothShotDown, Crashed, Collided, Neither, kEnds };
const char* const kEndNames[kEnds] = {"shot down", "both shot", "crashed", "collided", "neither"};

struct Fighter {
  Airplane* plane;
  int passes = 0;      // gun passes: times the guns came on
  int hits_taken = 0;  // hits that cost hit points
  int last_blood = 0;
  float lowest = 1e9f;
  bool gun_was_on = false;
  int sub_steps[7] = {};
  int tail_shots = 0;  // firing steps with the enemy flying the same way
  int head_shots = 0;  // firing steps against an oncoming enemy
};

struct Result {
  End end = Neither;
  int steps = kSteps;
  Fighter red, blue;  // their aircraft go with the duel's world: read only while it flies
  bool red_down = false, blue_down = false;
};

void watch(Fighter& f, const Airplane& enemy) {
  Airplane& a = *f.plane;
  if (a.control.gunOn) {
    if (Vec3::dot(a.transform().forward(), enemy.transform().forward()) > 0) ++f.tail_shots;
    else ++f.head_shots;
  }
  if (a.control.gunOn && !f.gun_was_on) ++f.passes;
  f.gun_was_on = a.control.gunOn;
  if (a.blood < f.last_blood && !a.isDead) ++f.hits_taken;
  f.last_blood = a.blood;
  f.lowest = std::fmin(f.lowest, a.transform().position().y);
  if (a.ai_state == 3 && a.sub_state >= 0 && a.sub_state <= 6) ++f.sub_steps[a.sub_state];
}

// Destroyed near the ground or in the sea: it flew into it; destroyed in the air: shot down.
End how_lost(const Airplane& a) { return a.isWater || a.height < 30 ? Crashed : ShotDown; }

Result fly(uint64_t seed, const char* plane) {
  AiWorld w;
  Duel d = duel(w, seed, {0, 0, 0}, plane);
  Result r;
  r.red.plane = d.red;
  r.blue.plane = d.blue;
  r.red.last_blood = d.red->blood;
  r.blue.last_blood = d.blue->blood;
  for (int i = 0; i < kSteps; ++i) {
    w.step();
    watch(r.red, *d.blue);
    watch(r.blue, *d.red);
    bool red_down = d.red->isDead, blue_down = d.blue->isDead;
    if (!red_down && !blue_down) continue;
    r.red_down = red_down;
    r.blue_down = blue_down;
    r.steps = i + 1;
    if (red_down && blue_down) {
      float apart = Vec3::distance(d.red->transform().position(), d.blue->transform().position());
      r.end = apart < 40 ? Collided : BothShotDown;
    } else {
      r.end = how_lost(red_down ? *d.red : *d.blue);
    }
    break;
  }
  return r;
}

void report(const char* plane) {
  std::vector<Result> results;
  std::printf("\n%s\nseed  end        time s  loser  passes R/B  hits R/B  lowest R/B m  chase share R/B (pursuit, turn-in, tail, break)\n", plane);
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Result r = fly(static_cast<uint64_t>(seed), plane);
    results.push_back(r);
    const char* loser = r.end == Neither ? "-" : (r.red_down ? (r.blue_down ? "both" : "red") : "blue");
    auto share = [&](const Fighter& f, int a, int b = -1) {
      int n = f.sub_steps[a] + (b >= 0 ? f.sub_steps[b] : 0);
      return 100.0f * static_cast<float>(n) / static_cast<float>(r.steps);
    };
    std::printf("%4d  %-9s  %6.1f  %-5s  %5d/%-5d  %4d/%-4d  %5.0f/%-5.0f  %3.0f%% %3.0f%% %3.0f%% %3.0f%% / %3.0f%% %3.0f%% %3.0f%% %3.0f%%\n",
                seed, kEndNames[r.end], r.steps * 0.02f, loser, r.red.passes, r.blue.passes, r.red.hits_taken,
                r.blue.hits_taken, r.red.lowest, r.blue.lowest, share(r.red, 2, 3), share(r.red, 4),
                share(r.red, 5, 6), share(r.red, 1), share(r.blue, 2, 3), share(r.blue, 4), share(r.blue, 5, 6),
                share(r.blue, 1));
  }
  int counts[kEnds] = {};
  std::vector<float> kill_times;
  int tail = 0, head = 0;
  for (const Result& r : results) {
    counts[r.end] += 1;
    if (r.end == ShotDown || r.end == BothShotDown) kill_times.push_back(r.steps * 0.02f);
    tail += r.red.tail_shots + r.blue.tail_shots;
    head += r.red.head_shots + r.blue.head_shots;
  }
  std::sort(kill_times.begin(), kill_times.end());
  auto quantile = [&](float q) {
    return kill_times.empty() ? 0.0f : kill_times[static_cast<size_t>(q * static_cast<float>(kill_times.size() - 1))];
  };
  std::printf("\n%d duels: %d shot down, %d both shot down at once, %d flew into the ground or sea, %d collided, %d neither within 5 minutes\n",
              kSeeds, counts[ShotDown], counts[BothShotDown], counts[Crashed], counts[Collided], counts[Neither]);
  std::printf("time to a kill: min %.0f s, quartiles %.0f / %.0f / %.0f s, max %.0f s\n", quantile(0), quantile(0.25f),
              quantile(0.5f), quantile(0.75f), quantile(1));
  std::printf("guns fired from behind the enemy %.0f%% of the time, head-on %.0f%%\n",
              100.0f * static_cast<float>(tail) / static_cast<float>(std::max(1, tail + head)),
              100.0f * static_cast<float>(head) / static_cast<float>(std::max(1, tail + head)));
}

TEST(DuelReport, DISABLED_EqualFightersFromFiftyStarts) {
  for (const char* plane : {"planes/plane00", "planes/plane01", "planes/plane09", kFighter}) report(plane);
}

}  // namespace
