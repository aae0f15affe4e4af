/*
 * Clamps a save record in place and tells what it changed. KeepInRange first walks the record's
 * field list, choosing a check by each field's C++ type, then handles the arrays, which that walk
 * passes over. The checks live in RangeKeeper, which gets the limits once, overwrites a bad value
 * with the nearest bound (0 for a non-finite one) and adds a line to one shared list. That list is
 * handed back at the end, so an empty result means nothing was altered.
 */
#include "game/data/save_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "game/data/saturating.h"
#include "game/data/save_fields.h"

namespace {

constexpr int kMinMissionState = -1, kMaxMissionState = 1;
constexpr int kMaxSceneFlag = 1;
constexpr int kMaxPlaneState = 2;    // 0 not owned, 1 owned, 2 in delivery
constexpr int kMaxUpgradeState = 2;  // 0 idle, 2 running

class RangeKeeper {
 public:
  // Saturating sums keep the window's edges in order even when now lies near a 64-bit limit, where
  // a plain sum would overflow.
  explicit RangeKeeper(const SaveLimits& limits)
      : limits_(limits),
        earliest_(SaturatingAdd(limits.now, -kClockWindowTicks)),
        latest_(SaturatingAdd(limits.now, kClockWindowTicks)) {}

  template <class T>
  void Between(T& v, T lo, T hi, const std::string& path) {
    // The reason is formatted before Set overwrites v, so it still shows the old value: an upgrade
    // stage of 7 gives "7 is above 5; now 5".
    if (v < lo) Set(v, lo, path, fmt::format("{} is below {}", v, lo));
    else if (v > hi) Set(v, hi, path, fmt::format("{} is above {}", v, hi));
  }
  // A clock reading; with noneAllowed, 0 (none runs, or not stored) stays.
  void Clock(int64_t& v, bool noneAllowed, const std::string& path) {
    if (noneAllowed && v == 0) return;
    if (v < earliest_) Set(v, earliest_, path, fmt::format("{} is more than 300 years ago", v));
    else if (v > latest_) Set(v, latest_, path, fmt::format("{} is more than 300 years ahead", v));
  }
  template <class F>
  void Amount(F& v, F hi, const std::string& path) {
    // NaN compares false with both bounds and would slip through Between, so it is caught first;
    // infinity becomes 0 too, not hi.
    if (!std::isfinite(v)) Set(v, F{0}, path, fmt::format("{} is not a number", v));
    else Between<F>(v, 0, hi, path);
  }
  template <class T>
  void Length(std::vector<T>& v, const std::string& path) {
    if (v.size() <= kMaxSaveArrayLength) return;
    // Written before the cut, while size() still gives the old length.
    lines.push_back(fmt::format("{}: {} entries, more than {}; the first {} are kept", path, v.size(),
                                kMaxSaveArrayLength, kMaxSaveArrayLength));
    v.resize(kMaxSaveArrayLength);
  }
  template <class T>
  void Each(std::vector<T>& v, T lo, T hi, const std::string& path) {
    // Cutting first bounds the loop, and the lines it can add, to 1000 entries.
    Length(v, path);
    for (size_t i = 0; i < v.size(); ++i) Between(v[i], lo, hi, Index(path, i));
  }

  void Plane(PLANESAVE& p, const std::string& path) {
    Between(p.state, 0, kMaxPlaneState, path + ".state");
    Clock(p.finishTime, true, path + ".finishTime");
    Each(p.upgradeState, 0, kMaxUpgradeState, path + ".upgradeState");
    Each(p.upgradeStage, 0, kMaxUpgradeStage, path + ".upgradeStage");
    Length(p.upgradeTime, path + ".upgradeTime");
    for (size_t i = 0; i < p.upgradeTime.size(); ++i) Clock(p.upgradeTime[i], true, Index(path + ".upgradeTime", i));
  }

  const SaveLimits& limits() const { return limits_; }
  std::vector<std::string> lines;

  static std::string Index(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

 private:
  template <class T>
  void Set(T& v, T now, const std::string& path, const std::string& why) {
    v = now;
    lines.push_back(fmt::format("{}: {}; now {}", path, why, now));
  }

  SaveLimits limits_;
  int64_t earliest_, latest_;
};

}  // namespace

std::vector<std::string> KeepInRange(GAMESAVE& save, const SaveLimits& limits) {
  RangeKeeper keep(limits);
  // The scalar fields by their kind: every 64-bit field but the fuel clock is a currency or a
  // counter, so a statistic added to the record is checked without a word here.
  VisitFields(save, [&](const char* name, auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    // As a string_view, == compares characters; on bare pointers it would compare addresses.
    const std::string_view n = name;
    if constexpr (std::is_same_v<T, int64_t>) {
      // 0 is what a text without the member reads as: every unit long due, which the fuel step
      // handles like any instant in the past.
      if (n == "fuelTime") keep.Clock(field, true, name);
      else keep.Between<int64_t>(field, 0, kMaxCount, name);
    } else if constexpr (std::is_same_v<T, int>) {
      keep.Between(field, 0, n == "fuel" ? keep.limits().maxFuel : std::numeric_limits<int>::max(), name);
    } else if constexpr (std::is_same_v<T, double>) {
      keep.Amount(field, static_cast<double>(kMaxCount), name);
    } else if constexpr (std::is_same_v<T, float>) {
      keep.Amount(field, static_cast<float>(kMaxPercent), name);
    }
  });
  // Arrays match no branch above, so each needs its own call here; a new array field is not
  // covered by the walk.
  keep.Length(save.planeSave, "planeSave");
  for (size_t i = 0; i < save.planeSave.size(); ++i) keep.Plane(save.planeSave[i], RangeKeeper::Index("planeSave", i));
  keep.Length(save.campaignSave, "campaignSave");
  for (size_t c = 0; c < save.campaignSave.size(); ++c)
    keep.Each(save.campaignSave[c].missionState, kMinMissionState, kMaxMissionState,
              RangeKeeper::Index("campaignSave", c) + ".missionState");
  keep.Each(save.sceneUnlock, 0, kMaxSceneFlag, "sceneUnlock");
  // lines is a member, so without the move the return would copy it.
  return std::move(keep.lines);
}
