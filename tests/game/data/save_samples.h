#pragma once
// Records for the save tests: a player some way into the game, and one with unusual array shapes.
#include "game/data/game_save.h"

// A new player's array sizes, every field with a distinct non-trivial value.
GAMESAVE WellUsedSave();
// WellUsedSave with every value inside the ranges a loaded record is held to (save_limits.h):
// what a real player's record looks like after a long time. WellUsedSave itself holds values
// at the 64-bit limits, which the codecs must carry but a loaded record may not keep.
GAMESAVE InRangeSave();
// WellUsedSave with arrays longer and shorter than a new player's.
GAMESAVE OddShapedSave();
