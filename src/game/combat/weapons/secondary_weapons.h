#pragma once
// The secondary weapons as aircraft release them: bombs, rockets and torpedoes. The releasing
// aircraft spawns one from its template and sets its owner `self` and its `strength`.
#include "game/combat/weapons/bomb.h"
#include "game/combat/weapons/rocket.h"
#include "game/combat/weapons/torpedo.h"
