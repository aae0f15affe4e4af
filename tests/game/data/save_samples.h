#pragma once
// Records for the save tests: a player some way into the game, and one with unusual array shapes.
#include "game/data/game_save.h"

// A new player's array sizes, every field with a distinct non-trivial value.
GAMESAVE WellUsedSave();
// WellUsedSave with arrays longer and shorter than a new player's.
GAMESAVE OddShapedSave();
