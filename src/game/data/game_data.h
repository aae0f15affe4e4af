#pragma once
// GameData: the game's tables and the player's save record, process-wide for the whole run.
//
// The first scene of a run calls EnsureLoaded(), which builds the tables and a new player's record
// (Init) and then replaces the record with the stored one if there is one (LoadGame). Later scenes
// find both in memory. Everything reads and writes the fields directly.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <optional>
#include <string>

#include "engine/storage/kv_store.h"
#include "game/data/game_save.h"
#include "game/data/game_tables.h"

// What SaveGame still owes the store after a failure.
struct UnsavedSave {
  bool record = false;                          // GameData::gameSave is not stored as it stands
  std::vector<eng::KeyValueStore::Entry> keys;  // keys of the failed saves, stored with the next one
  std::optional<std::string> damagedText;       // a damaged text LoadGame could not put aside yet
  bool damagedValue = false;                    // "GameSave" holds a value of the wrong kind, not yet put aside
  std::string error;                            // why the last save failed
};

class GameData {
 public:
  GameData() = delete;

  static inline std::array<CAMPAIGNDATA, 3> campaignData{};  // index = campaign number = game mode
  static inline std::array<PLANEDATA, 14> planeData{};       // index = plane number
  static inline GAMESAVE gameSave{};                         // the current save record
  static inline GAMESAVE oldSave{};                          // a legacy record while it is migrated
  static inline std::array<SCENEUNLOCK, 5> sceneUnlock{};    // row i governs scene i
  static inline std::array<GOLDREWARD, 15> goldReward{};
  static inline int maxFuel = 0;        // the most fuel the player can hold (200)
  static inline int64_t fuelTicks = 0;  // ticks to regenerate one fuel unit (5 minutes)

  // Where the save text lives. The application points it at its store before the first scene;
  // tests point it at an in-memory one. Saving and loading do nothing while it is null.
  static inline eng::KeyValueStore* store = nullptr;
  // False until Init has built the tables and a record; the scenes use it to build them once.
  static inline bool gameSaveExists = false;

  // Builds every table and a new player's record.
  static void Init();
  static void CampaignData();  // the mission rows (Init only)
  static void PlaneData();     // the plane rows and their upgrade rows (Init only)

  // Init and LoadGame, once per run, from whichever scene starts first.
  static void EnsureLoaded();

  // Writes gameSave as JSON text under "GameSave", in one transaction with `alsoStore` (keys that
  // belong to the same change, such as "MissionPassed" with a first completion). False when the
  // store did not take it (busy for longer than it waits, disk full): the record stays in memory,
  // SavePending() says so, and the next SaveGame writes it together with every key still unsaved.
  static bool SaveGame(const std::vector<eng::KeyValueStore::Entry>& alsoStore = {});
  // Replaces gameSave by the record stored under "GameSave". False, with gameSave untouched, when
  // nothing is stored or the stored value cannot be read (not a text, larger than any record, not
  // a record). Such a value is kept under "GameSave.damaged.<n>" so the next SaveGame cannot
  // destroy the only copy of the progress, and so is the text of a record whose values had to be
  // brought into range (save_limits.h; one log line per value).
  static bool LoadGame();

  // What SaveGame still owes the store after a failure; cleared by a save that goes through.
  static inline UnsavedSave unsaved;
  // True while the record in memory is not what the store holds.
  static bool SavePending() { return unsaved.record; }

  // The cloud block of gameSave.
  static std::vector<uint8_t> GameSaveToBytes();
  // Restores from a cloud block: a current block (8800 bytes) replaces gameSave, a legacy block
  // (2986 bytes) is migrated into it, anything else is ignored, as is a block that does not decode.
  // Nothing is stored; the next SaveGame does that. True when gameSave changed.
  static bool BytesToGameSave(std::span<const uint8_t> data);
  // Migrates oldSave into gameSave over the index ranges both records have.
  static void OldToNew();

  // Figure i of plane planeID at the given upgrade stage (0..5; others count as the nearest).
  static float Figure(int planeID, int i, int stage);
  // 25 x the sum of the four figures; stages beyond the span count as stage 0.
  static float PerformanceValue(int planeID, std::span<const int> stages);
};
