// Feeds arbitrary bytes to the loader of the stored save text, as the key-value store would hand
// them over (the text, or a value of another kind), and to the text codec itself.
//
// Beyond "no crash, no sanitizer report", checked: a text that loads gives a record inside the
// ranges of save_limits.h and of a new player's sizes, which saves and loads back unchanged; a
// value that does not load leaves the record as it was and is kept aside, never lost; whatever
// the codec reads it writes back to a text that reads to the same record.
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "game/data/save_limits.h"

namespace {

constexpr int64_t kNow = 638'000'000'000'000'000LL;

struct World {
  eng::ManualClock clock{kNow};
  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::in_memory();
  // What the record holds before each load: small, so that setting it costs nothing, and unlike
  // anything a load can give.
  GAMESAVE before;
  World() {
    eng::set_log_level(eng::LogLevel::Off);
    eng::set_utc_clock(&clock);
    GameData::store = store.get();
    GameData::Init();
    before.funds = -1;
  }
};

World& TheWorld() {
  static World w;
  return w;
}

bool Damaged(eng::KeyValueStore& store) { return store.has("GameSave.damaged.1"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  // The store holds the input as a text, unless its first byte is 1 or 2: then, as a damaged
  // store might, as an integer or a number (the rest of the input is unused).
  const uint8_t kind = size > 0 && (data[0] == 1 || data[0] == 2) ? data[0] : 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (std::optional<GAMESAVE> read = GameSaveFromJson(text)) {
    std::optional<GAMESAVE> again = GameSaveFromJson(GameSaveToJson(*read));
    if (!again || GameSaveToJson(*again) != GameSaveToJson(*read)) __builtin_trap();
  }

  w.store->clear();
  GameData::gameSave = w.before;
  GameData::unsaved = UnsavedSave{};
  if (kind == 1) w.store->set_int("GameSave", static_cast<int>(size));
  else if (kind == 2) w.store->set_float("GameSave", static_cast<float>(size) / 3);
  else w.store->set_string("GameSave", text);

  // Writing a whole record back costs far more than reading most inputs: every eighth one does.
  const bool saveAgain = size % 8 == 0;
  if (GameData::LoadGame()) {
    GAMESAVE& loaded = GameData::gameSave;
    // Nothing left to bring into range (a change here would also have changed the record).
    if (!KeepInRange(loaded, SaveLimits{GameData::maxFuel, kNow}).empty()) __builtin_trap();
    if (loaded.planeSave.size() < static_cast<size_t>(kPlaneSaveCount) ||
        loaded.campaignSave.size() < static_cast<size_t>(kCampaignSaveCount) ||
        loaded.sceneUnlock.size() < static_cast<size_t>(kSceneFlagCount))
      __builtin_trap();
    if (saveAgain) {
      const GAMESAVE kept = loaded;
      if (!GameData::SaveGame()) __builtin_trap();
      GameData::gameSave = w.before;
      if (!GameData::LoadGame() || !(GameData::gameSave == kept)) __builtin_trap();
    }
  } else {
    if (!(GameData::gameSave == w.before)) __builtin_trap();
    // Something was stored and did not load: it must be kept, and survive the next save.
    const bool stored = kind == 1 || kind == 2 || !text.empty();
    if (stored && !Damaged(*w.store)) __builtin_trap();
    if (saveAgain && (!GameData::SaveGame() || (stored && !Damaged(*w.store)))) __builtin_trap();
  }
  return 0;
}
