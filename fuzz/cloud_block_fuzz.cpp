// Feeds arbitrary bytes to the cloud-block decoder and to the restore path.
//
// Beyond "no crash, no sanitizer report", two properties are checked: whatever decodes encodes
// back to a block that decodes to the same record (compared as bytes, so NaN values compare
// equal), and a block that BytesToGameSave refuses leaves the record exactly as it was.
#include <cstdint>
#include <span>

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/data/save_nrbf.h"

namespace {

const GAMESAVE& InitialRecord() {
  static const GAMESAVE initial = [] {
    eng::set_log_level(eng::LogLevel::Off);
    GameData::Init();
    return GameData::gameSave;
  }();
  return initial;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GAMESAVE& initial = InitialRecord();
  const std::span<const uint8_t> block(data, size);

  if (std::optional<GAMESAVE> save = GameSaveFromNrbf(block)) {
    const std::vector<uint8_t> encoded = GameSaveToNrbf(*save);
    std::optional<GAMESAVE> again = GameSaveFromNrbf(encoded);
    if (!again || GameSaveToNrbf(*again) != encoded) __builtin_trap();
  }

  GameData::gameSave = initial;
  if (!GameData::BytesToGameSave(block) && !(GameData::gameSave == initial)) __builtin_trap();
  return 0;
}
