/*
 * Moves launch parameters between the key-value store and the LaunchParams record, driven by a
 * single table. Each row ties a stored name to a field, a group and a rule for a missing value.
 * Reading walks the table and skips the rows marked NotRead; writing picks the rows of one group
 * and hands them to the store in one call. The same accessors serve both directions, so a new key
 * needs its name in the header and one row here.
 */
#include "game/mission/launch_keys.h"

#include <array>
#include <cstring>

#include "engine/core/log.h"
#include "engine/storage/kv_store.h"

namespace {

namespace K = LaunchKeyName;
using G = LaunchKeyGroup;
using A = WhenAbsent;

// Field accessors; the arrays have elements, which member pointers cannot name.
#define INT_FIELD(expr) +[](LaunchParams& p) -> int& { return p.expr; }, nullptr
// Each macro fills the last two members of a row, leaving exactly one accessor set; the code tells
// int keys from float keys by that. The unary plus turns the lambda into a plain function pointer.
#define FLOAT_FIELD(expr) nullptr, +[](LaunchParams& p) -> float& { return p.expr; }

// ReadKey uses the fourth value only in rows marked Default. An absent RPM, for example, leaves
// the field as it was and does not set it to the 1 given here.
const std::array kKeys{
    LaunchKey{K::GameMode, G::Flight, A::Keep, 0, INT_FIELD(gameMode)},
    LaunchKey{K::MissionID0, G::Flight, A::Keep, 0, INT_FIELD(missionID[0])},
    LaunchKey{K::MissionID1, G::Flight, A::Keep, 0, INT_FIELD(missionID[1])},
    LaunchKey{K::MissionID2, G::Flight, A::Keep, 0, INT_FIELD(missionID[2])},
    LaunchKey{K::MapID, G::Flight, A::Keep, 0, INT_FIELD(mapID)},
    LaunchKey{K::SkyID, G::Flight, A::Keep, 0, INT_FIELD(skyID)},
    LaunchKey{K::PlaneID, G::Flight, A::Keep, 0, INT_FIELD(playerID)},
    LaunchKey{K::PlayerSpec0, G::Flight, A::Keep, 0, FLOAT_FIELD(playerSpec[0])},
    LaunchKey{K::PlayerSpec1, G::Flight, A::Keep, 0, FLOAT_FIELD(playerSpec[1])},
    LaunchKey{K::PlayerSpec2, G::Flight, A::Keep, 0, FLOAT_FIELD(playerSpec[2])},
    LaunchKey{K::PlayerSpec3, G::Flight, A::Keep, 0, FLOAT_FIELD(playerSpec[3])},
    LaunchKey{K::Replay, G::Flight, A::Default, 0, INT_FIELD(isReplay)},
    LaunchKey{K::SecWeapon, G::Campaign, A::NotRead, 0, INT_FIELD(secWeapon)},
    LaunchKey{K::InvertY, G::Settings, A::Keep, 0, INT_FIELD(invertY)},
    LaunchKey{K::VolumeMusic, G::Settings, A::Keep, 1, FLOAT_FIELD(volume_music)},
    LaunchKey{K::IGM, G::Settings, A::Keep, 0, INT_FIELD(IGM)},
    LaunchKey{K::RPM, G::Settings, A::Keep, 1, INT_FIELD(RPM)},
    LaunchKey{K::ControlMode, G::Control, A::Keep, 0, INT_FIELD(controlMode)},
    LaunchKey{K::CalibX, G::Calibration, A::Default, kDefaultCalibration, FLOAT_FIELD(calibrate.x)},
    LaunchKey{K::CalibY, G::Calibration, A::Default, kDefaultCalibration, FLOAT_FIELD(calibrate.y)},
    LaunchKey{K::MenuID, G::Return, A::NotRead, 0, INT_FIELD(menuID)},
    LaunchKey{K::MissionPassed, G::Passed, A::NotRead, 0, INT_FIELD(missionPassed)},
};

#undef INT_FIELD
#undef FLOAT_FIELD

using Kind = eng::KeyValueStore::Kind;

// A missing key is silent; only a stored value of the other kind is logged. Both return false, so
// ReadKey applies the same absence rule to them.
bool HasKind(const eng::KeyValueStore& store, const LaunchKey& key) {
  const std::optional<Kind> kind = store.kind_of(key.name);
  if (!kind) return false;
  const Kind wanted = key.intField ? Kind::Int : Kind::Float;
  if (*kind == wanted) return true;
  eng::log_warn("launch key \"{}\" holds the wrong kind of value; treated as absent", key.name);
  return false;
}

void ReadKey(const eng::KeyValueStore& store, const LaunchKey& key, LaunchParams& params) {
  const bool present = HasKind(store, key);
  // Past this point an absent key takes its default: without "Replay" the field becomes 0, even if
  // params held 1.
  if (!present && key.whenAbsent == A::Keep) return;
  if (key.intField) {
    int& field = key.intField(params);
    field = present ? store.get_int(key.name) : static_cast<int>(key.defaultValue);
  } else {
    float& field = key.floatField(params);
    field = present ? store.get_float(key.name) : key.defaultValue;
  }
}

}  // namespace

std::span<const LaunchKey> LaunchKeys() { return kKeys; }

void ReadLaunchKeys(const eng::KeyValueStore& store, LaunchParams& params) {
  // The calibration is one reading of the device: without "CalibX" both halves are the default.
  const bool calibrated = store.kind_of(LaunchKeyName::CalibX) == Kind::Float;
  for (const LaunchKey& key : kKeys) {
    if (key.whenAbsent == A::NotRead) continue;
    // The names are character arrays, so their text is compared, not their addresses. A stored
    // "CalibY" is ignored here, while "CalibX" gets its own default through ReadKey.
    if (!calibrated && std::strcmp(key.name, LaunchKeyName::CalibY) == 0) {
      params.calibrate.y = kDefaultCalibration;
      continue;
    }
    ReadKey(store, key, params);
  }
}

// The absence rule plays no part in writing, so keys marked NotRead, such as "MenuID", are
// included. The accessor's type decides whether the entry holds an int or a float, which is the
// kind HasKind later expects.
std::vector<eng::KeyValueStore::Entry> LaunchKeyEntries(const LaunchParams& params, LaunchKeyGroup group) {
  LaunchParams values = params;  // the accessors hand out references to a writable record
  std::vector<eng::KeyValueStore::Entry> entries;
  for (const LaunchKey& key : kKeys) {
    if (key.group != group) continue;
    if (key.intField) entries.push_back({key.name, key.intField(values)});
    else entries.push_back({key.name, key.floatField(values)});
  }
  return entries;
}

bool WriteLaunchKeys(eng::KeyValueStore& store, const LaunchParams& params, LaunchKeyGroup group) {
  return store.set_all(LaunchKeyEntries(params, group));
}

