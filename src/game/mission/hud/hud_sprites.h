#pragma once
// The head-up display's own pictures (markers, radar blips, weapon and gear icons, bullet holes,
// the gun cross, the radar disc), drawn by code into the sprite library so that content can name
// them. Every shape is white with a dark outline: tinted markers and blips stay readable against
// bright sky and dark terrain alike. Call once at start-up, before any content loads.
#include "engine/ui/sprite.h"

void register_hud_sprites(eng::SpriteLibrary& library);
