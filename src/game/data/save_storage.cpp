// The save record in the key-value store.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "game/data/save_limits.h"

namespace {

using Kind = eng::KeyValueStore::Kind;

constexpr const char* kSaveKey = "GameSave";
constexpr const char* kDamagedPrefix = "GameSave.damaged.";
// A record with every array at its longest and every number at its widest is under 10 KB as
// text; anything this much larger is not a record, and is not parsed (a text of a million
// planes would take gigabytes).
constexpr size_t kMaxSaveTextBytes = 1 << 20;
// Range changes logged one by one; past this many, the rest are counted.
constexpr size_t kMaxLoggedChanges = 32;

std::string DamagedKey(int n) { return kDamagedPrefix + std::to_string(n); }

// Puts an unreadable save text aside under the first free "GameSave.damaged.<n>", so that the
// next save, which must write the record in memory, cannot destroy the only copy of the player's
// progress. A text already kept (the game quit again before saving) is not kept twice. Empty
// when the store did not take it.
std::string KeepDamagedText(eng::KeyValueStore& store, const std::string& text) {
  for (int n = 1;; ++n) {
    std::string key = DamagedKey(n);
    if (!store.has(key)) return store.set_string(key, text) ? key : std::string();
    if (store.kind_of(key) == Kind::String && store.get_string(key) == text) return key;
  }
}

// Moves a "GameSave" of the wrong kind aside as it is: its bytes may still be someone's record.
std::string KeepDamagedValue(eng::KeyValueStore& store) {
  for (int n = 1;; ++n) {
    std::string key = DamagedKey(n);
    if (!store.has(key)) return store.rename(kSaveKey, key) ? key : std::string();
  }
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "an integer";
    case Kind::Float: return "a number";
    case Kind::String: return "a text";
  }
  return "?";
}

// Puts aside what LoadGame could not; true when nothing is left to put aside.
bool KeepUnkeptDamage(eng::KeyValueStore& store) {
  UnsavedSave& u = GameData::unsaved;
  if (u.damagedText) {
    const std::string kept = KeepDamagedText(store, *u.damagedText);
    if (kept.empty()) return false;
    eng::log_warn("GameSave: the damaged text is now kept under \"{}\"", kept);
    u.damagedText.reset();
  }
  if (u.damagedValue) {
    if (const std::optional<Kind> kind = store.kind_of(kSaveKey); kind && *kind != Kind::String) {
      const std::string kept = KeepDamagedValue(store);
      if (kept.empty()) return false;
      eng::log_warn("GameSave: the value of the wrong kind is now kept under \"{}\"", kept);
    }
    u.damagedValue = false;
  }
  return true;
}

// A stored value that is not a record: kept aside, or remembered to be kept before the next save.
void SetAsideDamagedText(eng::KeyValueStore& store, const std::string& text, const std::string& why) {
  const std::string kept = KeepDamagedText(store, text);
  if (kept.empty()) {
    GameData::unsaved.damagedText = text;
    eng::log_error("GameSave: {}; starting from a new record. The text could not be kept aside yet: nothing is "
                   "saved over it until it is", why);
    return;
  }
  eng::log_warn("GameSave: {}; starting from a new record, the text is kept under \"{}\"", why, kept);
}

void LogRangeChanges(const std::vector<std::string>& changes, const std::string& kept) {
  for (size_t i = 0; i < std::min(changes.size(), kMaxLoggedChanges); ++i)
    eng::log_warn("GameSave: {}", changes[i]);
  if (changes.size() > kMaxLoggedChanges)
    eng::log_warn("GameSave: and {} more values out of range", changes.size() - kMaxLoggedChanges);
  if (kept.empty())
    eng::log_error("GameSave: the text as stored could not be kept aside yet; nothing is saved over it until it is");
  else
    eng::log_warn("GameSave: the text as stored is kept under \"{}\"", kept);
}

void LogIgnored(const std::vector<std::string>& ignored) {
  if (ignored.empty()) return;
  std::string names;
  const size_t shown = std::min<size_t>(ignored.size(), 8);
  for (size_t i = 0; i < shown; ++i) names += (i ? ", " : "") + ignored[i];
  if (shown < ignored.size()) names += fmt::format(" and {} more", ignored.size() - shown);
  eng::log_info("GameSave: ignored members the record does not have: {}", names);
}

}  // namespace

bool GameData::SaveGame(const std::vector<eng::KeyValueStore::Entry>& alsoStore) {
  UnsavedSave& u = unsaved;
  u.keys.insert(u.keys.end(), alsoStore.begin(), alsoStore.end());
  u.record = true;
  if (!store) {
    u.error = "there is no store to save into";
    eng::log_error("GameSave: {}", u.error);
    return false;
  }
  if (!KeepUnkeptDamage(*store)) {
    u.error = "the damaged save could not be kept aside: " + store->last_error();
    eng::log_error("GameSave: not saved, {}", u.error);
    return false;
  }
  std::vector<eng::KeyValueStore::Entry> entries{{kSaveKey, GameSaveToJson(gameSave)}};
  entries.insert(entries.end(), u.keys.begin(), u.keys.end());
  if (!store->set_all(entries)) {
    u.error = store->last_error().empty() ? std::string("the store did not take it") : store->last_error();
    eng::log_error("GameSave: not saved ({}); the record stays in memory and is saved again with the next change",
                   u.error);
    return false;
  }
  u = UnsavedSave{};
  return true;
}

bool GameData::LoadGame() {
  if (!store) return false;
  const std::optional<Kind> kind = store->kind_of(kSaveKey);
  if (!kind) return false;
  if (*kind != Kind::String) {
    const std::string kept = KeepDamagedValue(*store);
    if (kept.empty()) {
      unsaved.damagedValue = true;
      eng::log_error("GameSave: stored as {} instead of a text; starting from a new record. It could not be kept "
                     "aside yet: nothing is saved over it until it is", KindName(*kind));
    } else {
      eng::log_warn("GameSave: stored as {} instead of a text; starting from a new record, the value is kept under \"{}\"",
                    KindName(*kind), kept);
    }
    return false;
  }
  const std::string text = store->get_string(kSaveKey);
  if (text.empty()) return false;
  if (text.size() > kMaxSaveTextBytes) {
    SetAsideDamagedText(*store, text,
                        fmt::format("the stored text of {} bytes is larger than any record ({} at most)", text.size(),
                                    kMaxSaveTextBytes));
    return false;
  }
  JsonReadReport report;
  std::optional<GAMESAVE> loaded = GameSaveFromJson(text, &report);
  if (!loaded) {
    SetAsideDamagedText(*store, text, fmt::format("stored text cannot be read ({})", report.error));
    return false;
  }
  LogIgnored(report.ignored);
  const std::vector<std::string> changes = KeepInRange(*loaded, SaveLimits{maxFuel, eng::utc_clock().now_ticks()});
  if (!changes.empty()) {
    const std::string kept = KeepDamagedText(*store, text);
    if (kept.empty()) unsaved.damagedText = text;
    LogRangeChanges(changes, kept);
  }
  PadToGameSizes(*loaded);
  gameSave = std::move(*loaded);
  return true;
}
