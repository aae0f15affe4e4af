#pragma once
// The hangar's plane list for each way in, and the plane it opens on.
#include <span>
#include <vector>

#include "game/data/game_save.h"

// The list of a hangar screen (menuID 4, 11, 21 or 31); 11 lists the mission's own planes.
std::vector<int> HangarPlanes(int menuID, std::span<const int> missionPlanes);

// Where the list opens: for a mission, the first plane in training and otherwise the last one
// owned (the first when none is); when browsing, the plane shown last (the first when it is not
// listed); on the scene hangars, the first.
int HangarStart(int menuID, int gameMode, std::span<const int> planes, int planeID, const GAMESAVE& save);

// The hangar screen's upgrade view (4 -> 42, 11 -> 12, 21 -> 22, 31 -> 32), or -1.
int UpgradeScreenOf(int hangarScreen);
