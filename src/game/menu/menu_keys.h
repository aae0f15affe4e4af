#pragma once
// The key-value store keys the menu reads and writes: the player's settings ("ControlMode",
// "InvertY", "volume_music", "IGM", "RPM", "tips_i"), and the choice a flight was launched
// with, which the menu reads back at its start so that it reopens where the player left
// ("GameMode", "MapID", "MissionID0".."MissionID2", "SkyID", "PlaneID", "MissionPassed",
// "MenuID").
//
// A stored value of the wrong kind or out of its range is not used: the record keeps its own
// value (the default, or the scene's configured control mode), the problem is logged, and a
// damaged setting is stored again with that value so the next start reads it cleanly.
#include <string>
#include <vector>

#include "game/menu/menu_record.h"

namespace eng {
class KeyValueStore;
}

namespace MenuKeyName {
inline constexpr char TipsIndex[] = "tips_i";
}  // namespace MenuKeyName

// The settings into the record; the names of the settings that were damaged and repaired.
std::vector<std::string> ReadSettings(eng::KeyValueStore& store, MenuRecord& record);
// What leaving the settings screen stores: "InvertY", "volume_music", "IGM", "RPM" and the
// control mode. False when the store refused one of them (it logs why).
bool StoreSettings(eng::KeyValueStore& store, const MenuRecord& record);
// "ControlMode", which the menu writes at every start for the flights to read.
bool StoreControlMode(eng::KeyValueStore& store, const MenuRecord& record);
// "tips_i".
bool StoreTipIndex(eng::KeyValueStore& store, const MenuRecord& record);

// The launch choice and the return keys into the record. missionCounts: missions per campaign
// in the game tables, planeCount: planes in them. Returns the stored "MenuID" (0 when absent or
// damaged).
int ReadReturnKeys(const eng::KeyValueStore& store, MenuRecord& record, const std::vector<int>& missionCounts,
                   int planeCount);
