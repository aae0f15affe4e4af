// Feeds arbitrary bytes to the loader of the stored save text, as the key-value store would hand
// them over (the text, or a value of another kind), and to the text codec itself.
//
// Beyond "no crash, no sanitizer report", checked: a text that loads gives a record inside the
// ranges of save_limits.h and of a new player's sizes, which saves and loads back unchanged; a
// value that does not load leaves the record as it was and is kept aside, never lost, also when
// the store refuses writes at first (the save then fails, and succeeds once the store takes
// writes again); whatever the codec reads it writes back to a text that reads to the same record.
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "game/data/save_limits.h"
#include "support/failing_store.h"

namespace {

constexpr int64_t kNow = 638'000'000'000'000'000LL;
constexpr size_t kOversizedText = (1 << 20) + 1;

struct World {
  eng::ManualClock clock{kNow};
  std::unique_ptr<test::FailingStore> store = std::make_unique<test::FailingStore>();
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
  std::string text(reinterpret_cast<const char*>(data), size);
  // A first byte of 3 pads the text past the largest record the store accepts to read.
  if (size > 0 && data[0] == 3) text.resize(kOversizedText, ' ');

  if (std::optional<GAMESAVE> read = GameSaveFromJson(text)) {
    std::optional<GAMESAVE> again = GameSaveFromJson(GameSaveToJson(*read));
    if (!again || GameSaveToJson(*again) != GameSaveToJson(*read)) __builtin_trap();
  }

  w.store->failing = false;
  w.store->clear();
  GameData::gameSave = w.before;
  GameData::unsaved = UnsavedSave{};
  if (kind == 1) w.store->set_int("GameSave", static_cast<int>(size));
  else if (kind == 2) w.store->set_float("GameSave", static_cast<float>(size) / 3);
  else w.store->set_string("GameSave", text);

  // Every fifth input meets a store that refuses writes (a full disk, a lock held elsewhere)
  // while it loads and at the first save; the store takes writes again at the next save.
  if (size % 5 == 0) {
    w.store->failing = true;
    const bool loaded = GameData::LoadGame();
    if (!loaded && !(GameData::gameSave == w.before)) __builtin_trap();
    if (GameData::SaveGame()) __builtin_trap();
    w.store->failing = false;
    if (!GameData::SaveGame()) __builtin_trap();
    // Whatever did not load is kept aside by then, never saved over.
    const bool stored = kind == 1 || kind == 2 || !text.empty();
    if (!loaded && stored && !Damaged(*w.store)) __builtin_trap();
    return 0;
  }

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
