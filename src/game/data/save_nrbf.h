#pragma once
// The cloud block: the save record as a .NET binary object-serialisation stream ([MS-NRBF]), with
// classes "GAMESAVE", "PLANESAVE" and "CAMPAIGNSAVE" of the game's code module and full type
// information for every member. The host keeps the block; the game accepts it back only at the
// two lengths its encoder produces: kCloudBlockBytes for a current record and kLegacyCloudBlockBytes
// for a record of the older seven-field layout.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_save.h"

inline constexpr size_t kCloudBlockBytes = 8800;
inline constexpr size_t kLegacyCloudBlockBytes = 2986;

// The module name carried by the stream's library record. A block's length depends on it, and the
// game recognises blocks by length, so it is chosen to make a current record with the array sizes
// of a new player's record (50 planes with 4 figures, 10 campaigns of 10 and 9 x 20 missions, 20
// scene flags) encode to exactly 8800 bytes: every other byte of that encoding is fixed by the
// record (8779 bytes), leaving 21 for the name and its one-byte length prefix, so the name has
// exactly 20 characters. Changing its length changes the length of every block and makes every
// cloud block the host keeps unreadable.
inline constexpr std::string_view kCloudModuleName = "Propwash.GameRecords";

enum class SaveLayout {
  Current,  // all 29 fields
  Legacy,   // the first seven fields, funds to sceneUnlock
};

// A record with the array sizes of the older layout: 14 planes of 4 figures, 6 campaign entries
// (10 missions in entry 0, 20 in each other), 20 scene flags; zero elsewhere. Encoded with
// SaveLayout::Legacy it is exactly 2986 bytes long. The migration does not rely on these sizes.
GAMESAVE LegacyShapedSave();

std::vector<uint8_t> GameSaveToNrbf(const GAMESAVE& save, SaveLayout layout = SaveLayout::Current);

// Decodes a block of either layout into a record whose every field starts at zero; fields the
// block does not carry stay zero. Nullopt, with the reason in *error, for a block that is not a
// well-formed stream of exactly these classes with the member types above.
std::optional<GAMESAVE> GameSaveFromNrbf(std::span<const uint8_t> data, std::string* error = nullptr);
