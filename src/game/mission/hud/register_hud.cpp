#include "game/mission/hud/register_hud.h"

#include "game/mission/hud/hud_button.h"
#include "game/mission/hud/hud_sprites.h"

void register_hud(eng::TypeRegistry& registry) {
  registry.add<HudButton>("HudButton");
  register_hud_sprites(eng::SpriteLibrary::global());
}
