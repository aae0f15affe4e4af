#include "game/data/economy_timers.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "game/data/economy_clock.h"
#include "game/data/game_data.h"

namespace {

// A clock set back by up to a day is the player's business and only delays the waits; a
// reading further ahead than that cannot come from this game's clock.
constexpr int64_t kClockSetBackAllowance = 24 * 60 * eng::kTicksPerMinute;

// Brings a clock reading within [0, now + wait + allowance]; true when it had to move.
bool Repair(int64_t& reading, int64_t now, int64_t wait, const std::string& what, TimerPass& pass) {
  const int64_t latest = now + wait + kClockSetBackAllowance;
  int64_t fixed = reading;
  if (reading < 0) fixed = 0;  // due at once
  else if (reading > latest) fixed = now + wait;  // the whole wait from now
  if (fixed == reading) return false;
  pass.repaired.push_back(fmt::format("{} was {} ticks, now {}", what, reading, fixed));
  reading = fixed;
  pass.changed = true;
  return true;
}

void RepairPlane(PLANESAVE& p, const PLANEDATA& table, int id, int64_t now, TimerPass& pass) {
  if (p.state == PlaneState::Delivering) Repair(p.finishTime, now, table.time, fmt::format("plane {}'s delivery", id), pass);
  for (int j = 0; j < kFigureCount; ++j) {
    int& stage = p.upgradeStage[static_cast<size_t>(j)];
    if (stage < 0 || stage > kMaxUpgradeStage) {
      const int fixed = stage < 0 ? 0 : kMaxUpgradeStage;
      pass.repaired.push_back(fmt::format("plane {} figure {}'s stage was {}, now {}", id, j, stage, fixed));
      stage = fixed;
      pass.changed = true;
    }
    int& state = p.upgradeState[static_cast<size_t>(j)];
    if (state != UpgradeState::Running) continue;
    if (stage >= kMaxUpgradeStage) {
      // Nothing is left to complete: the running mark alone would raise the stage past the top.
      pass.repaired.push_back(fmt::format("plane {} figure {} was upgrading beyond stage {}; stopped", id, j, stage));
      state = UpgradeState::Idle;
      p.upgradeTime[static_cast<size_t>(j)] = 0;
      pass.changed = true;
      continue;
    }
    Repair(p.upgradeTime[static_cast<size_t>(j)], now, table.upgradeData[static_cast<size_t>(stage)].time,
           fmt::format("plane {} figure {}'s upgrade", id, j), pass);
  }
}

bool Sized(const PLANESAVE& p) {
  return p.upgradeState.size() >= kFigureCount && p.upgradeStage.size() >= kFigureCount &&
         p.upgradeTime.size() >= kFigureCount;
}

}  // namespace

TimerPass RunTimerPass(GAMESAVE& save, std::span<const PLANEDATA> planes, int64_t now, int shownPlane, int maxFuel,
                       int64_t fuelTicks) {
  TimerPass pass;
  // Fuel.
  if (save.fuel < 0) {
    pass.repaired.push_back(fmt::format("fuel was {}, now 0", save.fuel));
    save.fuel = 0;
    pass.changed = true;
  }
  Repair(save.fuelTime, now, fuelTicks, "the next fuel unit", pass);
  pass.fuelAdded = FuelStep(save.fuel, save.fuelTime, now, fuelTicks, maxFuel);
  pass.changed |= pass.fuelAdded;
  pass.fuelFull = save.fuel >= maxFuel;

  // Deliveries and upgrades, in table order.
  const size_t count = std::min(planes.size(), save.planeSave.size());
  for (size_t id = 0; id < count; ++id) {
    PLANESAVE& p = save.planeSave[id];
    if (!Sized(p)) continue;  // a record is padded when it is read; a bare one has nothing running
    const PLANEDATA& table = planes[id];
    const int plane = static_cast<int>(id);
    const bool shown = plane == shownPlane;
    RepairPlane(p, table, plane, now, pass);
    if (p.state == PlaneState::Delivering) {
      if (p.finishTime < now) {
        p.state = PlaneState::Owned;
        p.finishTime = 0;
        pass.delivered.push_back(plane);
        pass.changed = true;
      } else if (shown) {
        pass.delivery = {true, p.finishTime - now, FinishPrice(p.finishTime - now)};
      }
    }
    for (int j = 0; j < kFigureCount; ++j) {
      const size_t f = static_cast<size_t>(j);
      if (p.upgradeState[f] != UpgradeState::Running) continue;
      if (p.upgradeTime[f] < now) {
        p.upgradeState[f] = UpgradeState::Idle;
        p.upgradeStage[f] += 1;
        p.upgradeTime[f] = 0;
        pass.upgraded.push_back({plane, j});
        pass.changed = true;
      } else if (shown) {
        pass.upgrades[f] = {true, p.upgradeTime[f] - now, FinishPrice(p.upgradeTime[f] - now)};
      }
    }
  }
  return pass;
}

TimerPass RunTimerPass(int shownPlane) {
  TimerPass pass = RunTimerPass(GameData::gameSave, GameData::planeData, eng::utc_clock().now_ticks(), shownPlane,
                                GameData::maxFuel, GameData::fuelTicks);
  for (const std::string& line : pass.repaired) eng::log_warn("save record: {}", line);
  if (pass.changed) GameData::SaveGame();
  return pass;
}
