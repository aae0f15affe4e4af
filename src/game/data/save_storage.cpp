// The save record in the key-value store.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"

namespace {

constexpr const char* kSaveKey = "GameSave";
constexpr const char* kDamagedPrefix = "GameSave.damaged.";

// Puts an unreadable save text aside under the first free "GameSave.damaged.<n>", so that the
// next save, which must write the record in memory, cannot destroy the only copy of the player's
// progress. A text already kept (the game quit again before saving) is not kept twice.
std::string KeepDamagedText(eng::KeyValueStore& store, const std::string& text) {
  for (int n = 1;; ++n) {
    std::string key = kDamagedPrefix + std::to_string(n);
    if (!store.has(key)) {
      store.set_string(key, text);
      return key;
    }
    if (store.get_string(key) == text) return key;
  }
}

}  // namespace

void GameData::SaveGame() {
  if (!store) {
    eng::log_error("GameSave: no store to save into");
    return;
  }
  store->set_string(kSaveKey, GameSaveToJson(gameSave));
}

bool GameData::LoadGame() {
  if (!store) return false;
  const std::string text = store->get_string(kSaveKey);
  if (text.empty()) return false;
  JsonReadReport report;
  std::optional<GAMESAVE> loaded = GameSaveFromJson(text, &report);
  if (!loaded) {
    const std::string kept = KeepDamagedText(*store, text);
    eng::log_warn("GameSave: stored text cannot be read ({}); starting from a new record, the text is kept under \"{}\"",
                  report.error, kept);
    return false;
  }
  if (!report.ignored.empty()) {
    std::string names;
    const size_t shown = std::min<size_t>(report.ignored.size(), 8);
    for (size_t i = 0; i < shown; ++i) names += (i ? ", " : "") + report.ignored[i];
    if (shown < report.ignored.size()) names += fmt::format(" and {} more", report.ignored.size() - shown);
    eng::log_info("GameSave: ignored members the record does not have: {}", names);
  }
  PadToGameSizes(*loaded);
  gameSave = std::move(*loaded);
  return true;
}
