// Cloud saves: the block handed to the host, and the blocks it hands back.
#include <algorithm>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "game/data/game_data.h"
#include "game/data/save_limits.h"
#include "game/data/save_fields.h"
#include "game/data/save_nrbf.h"

namespace {

// Copies every field that is not an array (currencies, fuel, the ads flag, the statistics).
void CopyScalars(const GAMESAVE& from, GAMESAVE& to) {
  // The visitor hands out one field at a time, so a pair is matched by position: for each
  // destination field the source is walked again until j reaches want. Both counters must advance
  // on every field, arrays included, or the positions drift apart.
  int i = 0;
  VisitFields(to, [&](const char*, auto& dst) {
    const int want = i++;
    int j = 0;
    VisitFields(from, [&](const char*, const auto& src) {
      using D = std::remove_cvref_t<decltype(dst)>;
      using S = std::remove_cvref_t<decltype(src)>;
      // Unequal types must be dropped at compile time, because the assignment is instantiated for
      // every pairing of fields.
      if constexpr (std::is_same_v<D, S> && std::is_arithmetic_v<D>) {
        if (j == want) dst = src;
      }
      ++j;
    });
  });
}

// Copies up to the shorter length and never resizes: 10 values into 14 slots leave the last 4 as
// they were.
template <class T>
void CopyCommon(const std::vector<T>& from, std::vector<T>& to) {
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace

std::vector<uint8_t> GameData::GameSaveToBytes() { return GameSaveToNrbf(gameSave); }

bool GameData::BytesToGameSave(std::span<const uint8_t> data) {
  const bool legacy = data.size() == kLegacyCloudBlockBytes;
  if (!legacy && data.size() != kCloudBlockBytes) {
    eng::log_info("cloud save: block of {} bytes ignored", data.size());
    return false;
  }
  // Decoding goes into a local, so a failure leaves gameSave as it was.
  std::string error;
  std::optional<GAMESAVE> decoded = GameSaveFromNrbf(data, &error);
  if (!decoded) {
    eng::log_warn("cloud save: {} block of {} bytes does not decode ({}); the save record is unchanged",
                  legacy ? "legacy" : "current", data.size(), error);
    return false;
  }
  if (legacy) {
    oldSave = std::move(*decoded);
    OldToNew();
  } else {
    PadToGameSizes(*decoded);
    gameSave = std::move(*decoded);
  }
  // The host keeps the block as it was; here each value brought into range is told once.
  for (const std::string& change : KeepInRange(gameSave, SaveLimits{maxFuel, eng::utc_clock().now_ticks()}))
    eng::log_warn("cloud save: {}", change);
  return true;
}

void GameData::OldToNew() {
  const GAMESAVE& L = oldSave;
  GAMESAVE& C = gameSave;
  // Padding comes first, since the resets and copies below write only to slots that exist, and
  // sceneUnlock[0] is indexed directly.
  PadToGameSizes(C);

  // gameSave may hold another record's progress. Everything the copies may not reach is reset
  // here, so entries beyond the legacy ranges start fresh instead of mixing two records.
  for (CAMPAIGNSAVE& c : C.campaignSave) std::fill(c.missionState.begin(), c.missionState.end(), -1);
  for (PLANESAVE& p : C.planeSave) {
    p.state = 0;
    p.finishTime = 0;
    std::fill(p.upgradeState.begin(), p.upgradeState.end(), 0);
    std::fill(p.upgradeStage.begin(), p.upgradeStage.end(), 0);
    std::fill(p.upgradeTime.begin(), p.upgradeTime.end(), 0);
  }
  std::fill(C.sceneUnlock.begin(), C.sceneUnlock.end(), 0);
  // Set before the copy below, so a legacy value for scene 0, when there is one, replaces it.
  C.sceneUnlock[0] = 1;

  for (size_t c = 0; c < std::min(L.campaignSave.size(), C.campaignSave.size()); ++c)
    CopyCommon(L.campaignSave[c].missionState, C.campaignSave[c].missionState);
  for (size_t i = 0; i < std::min(L.planeSave.size(), C.planeSave.size()); ++i) {
    const PLANESAVE& from = L.planeSave[i];
    PLANESAVE& to = C.planeSave[i];
    to.state = from.state;
    to.finishTime = from.finishTime;
    CopyCommon(from.upgradeState, to.upgradeState);
    CopyCommon(from.upgradeStage, to.upgradeStage);
    CopyCommon(from.upgradeTime, to.upgradeTime);
  }
  CopyCommon(L.sceneUnlock, C.sceneUnlock);
  CopyScalars(L, C);
}
