/*
 * Moves the menu's settings and launch choice between the key-value store and a MenuRecord,
 * checking the kind and range of a stored value before it reaches the record. The record must
 * already hold its fallback values when either read runs, because a refused value leaves the field
 * as it was. ReadSettings also writes that fallback back to the store, while ReadReturnKeys only
 * logs and leaves the store alone.
 */
#include "game/menu/menu_keys.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/mission/launch_keys.h"

namespace {

namespace K = LaunchKeyName;
using Kind = eng::KeyValueStore::Kind;

// Ties a key to the record member it fills and to its inclusive range. The member pointer lets one
// loop in ReadSettings handle every row; writing a setting is separate and needs its own call in
// the Store functions.
struct IntSetting {
  const char* name;
  int MenuRecord::*field;
  int lo, hi;
};
struct FloatSetting {
  const char* name;
  float MenuRecord::*field;
  float lo, hi;
};

constexpr IntSetting kIntSettings[] = {
    {K::ControlMode, &MenuRecord::controlMode, 0, 1},
    {K::InvertY, &MenuRecord::invertY, 0, 1},
    {K::IGM, &MenuRecord::IGM, 0, 1},
    {K::RPM, &MenuRecord::RPM, 0, 1},
    // The upper end depends on the tips of the language; the launch screen wraps it.
    {MenuKeyName::TipsIndex, &MenuRecord::tips_i, 0, 1 << 20},
};
constexpr FloatSetting kVolume{K::VolumeMusic, &MenuRecord::volume_music, 0, 1};

// The stored int when the key holds one in [lo, hi]; nullopt (with the reason) otherwise.
std::optional<int> IntIn(const eng::KeyValueStore& store, const char* name, int lo, int hi, std::string& why) {
  const std::optional<Kind> kind = store.kind_of(name);
  // An absent key returns with `why` still empty. Both callers test has() first, so absence is not
  // reported as damage.
  if (!kind) return std::nullopt;
  if (*kind != Kind::Int) {
    why = "a value of the wrong kind";
    return std::nullopt;
  }
  const int v = store.get_int(name);
  if (v < lo || v > hi) {
    why = fmt::format("{}, outside {}..{}", v, lo, hi);
    return std::nullopt;
  }
  return v;
}

}  // namespace

std::vector<std::string> ReadSettings(eng::KeyValueStore& store, MenuRecord& record) {
  std::vector<std::string> repaired;
  for (const IntSetting& s : kIntSettings) {
    if (!store.has(s.name)) continue;
    std::string why;
    if (std::optional<int> v = IntIn(store, s.name, s.lo, s.hi, why)) {
      record.*s.field = *v;
      continue;
    }
    // The field has not been touched yet, so it is the fallback that is both logged and stored.
    // With a range of 0..1, a stored 7 and a field of 0, the log says "7, outside 0..1", 0 is
    // stored and the name is returned.
    eng::log_warn("setting \"{}\" holds {}; {} is used and stored instead", s.name, why, record.*s.field);
    store.set_int(s.name, record.*s.field);
    repaired.emplace_back(s.name);
  }
  if (store.has(kVolume.name)) {
    const bool isFloat = store.kind_of(kVolume.name) == Kind::Float;
    const float v = isFloat ? store.get_float(kVolume.name) : 0.0f;
    // Both ends are accepted, so 0 and 1 pass; 1.5, a NaN or a value of another kind goes to the
    // repair below.
    if (isFloat && std::isfinite(v) && v >= kVolume.lo && v <= kVolume.hi) {
      record.*kVolume.field = v;
    } else {
      const std::string why = isFloat ? fmt::format("{}, outside {}..{}", v, kVolume.lo, kVolume.hi) : "a value of the wrong kind";
      eng::log_warn("setting \"{}\" holds {}; {} is used and stored instead", kVolume.name, why, record.*kVolume.field);
      store.set_float(kVolume.name, record.*kVolume.field);
      repaired.emplace_back(kVolume.name);
    }
  }
  return repaired;
}

bool StoreSettings(eng::KeyValueStore& store, const MenuRecord& record) {
  bool ok = store.set_int(K::InvertY, record.invertY);
  // The store call stands to the left of && so that it runs even after an earlier one failed;
  // swapping the operands would skip the remaining settings.
  ok = store.set_float(K::VolumeMusic, record.volume_music) && ok;
  ok = store.set_int(K::IGM, record.IGM) && ok;
  ok = store.set_int(K::RPM, record.RPM) && ok;
  return StoreControlMode(store, record) && ok;
}

bool StoreControlMode(eng::KeyValueStore& store, const MenuRecord& record) {
  return store.set_int(K::ControlMode, record.controlMode);
}

bool StoreTipIndex(eng::KeyValueStore& store, const MenuRecord& record) {
  return store.set_int(MenuKeyName::TipsIndex, record.tips_i);
}

int ReadReturnKeys(const eng::KeyValueStore& store, MenuRecord& record, const std::vector<int>& missionCounts,
                   int planeCount) {
  auto read = [&](const char* name, int& field, int lo, int hi) {
    if (!store.has(name)) return;
    std::string why;
    if (std::optional<int> v = IntIn(store, name, lo, hi, why)) field = *v;
    else eng::log_warn("key \"{}\" holds {}; the menu keeps {}", name, why, field);
  };
  // The mode is read into a local because the range check alone lets through numbers between the
  // known modes; the list below decides what reaches the record.
  int mode = record.gameMode;
  read(K::GameMode, mode, 0, MenuMode::HangarBrowsing);
  if (mode == 0 || mode == 1 || mode == 2 || mode == MenuMode::Survival || mode == MenuMode::FreeFlight ||
      mode == MenuMode::HangarBrowsing)
    record.gameMode = mode;
  else
    eng::log_warn("key \"{}\" holds {}, which is no game mode; the menu keeps {}", K::GameMode, mode, record.gameMode);
  read(K::MapID, record.mapID, 0, 5);  // five scenes and the scroller's empty sixth page
  const char* missionKeys[] = {K::MissionID0, K::MissionID1, K::MissionID2};
  for (size_t c = 0; c < record.missionID.size(); ++c) {
    // A campaign without a count is treated as having no missions and its stored index is ignored.
    // With 12 missions, 0 to 11 are accepted. missionKeys has three entries, so missionID must not
    // grow past three without it.
    const int missions = c < missionCounts.size() ? missionCounts[c] : 0;
    if (missions > 0) read(missionKeys[c], record.missionID[c], 0, missions - 1);
  }
  read(K::MissionPassed, record.missionPassed, 0, 1);
  read(K::SkyID, record.skyID, 0, 1 << 20);
  if (planeCount > 0) read(K::PlaneID, record.planeID, 0, planeCount - 1);
  // The screen is returned rather than put in the record. The wide range is no list of screens, so
  // the caller must still decide what a number means.
  int storedMenu = MenuScreen::Main;
  read(K::MenuID, storedMenu, -1000, 1000);
  return storedMenu;
}
