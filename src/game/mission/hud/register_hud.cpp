/*
 * Makes seven display components known to the caller's type registry under fixed names, then puts
 * the display's sprites into the global sprite library. Content refers to a type by its string, so
 * a changed string must be changed there too.
 */
#include "game/mission/hud/register_hud.h"

#include "game/mission/hud/cockpit_panel.h"
#include "game/mission/hud/desktop_panel.h"
#include "game/mission/hud/finger_move.h"
#include "game/mission/hud/flight_panel.h"
#include "game/mission/hud/hud.h"
#include "game/mission/hud/hud_button.h"
#include "game/mission/hud/hud_sprites.h"
#include "game/mission/hud/touch_stick.h"

void register_hud(eng::TypeRegistry& registry) {
  registry.add<Hud>("Hud");
  registry.add<FlightPanel>("FlightPanel");
  registry.add<DesktopPanel>("DesktopPanel");
  registry.add<CockpitPanel>("CockpitPanel");
  registry.add<TouchStick>("TouchStick");
  registry.add<FingerMove>("FingerMove");
  registry.add<HudButton>("HudButton");
  register_hud_sprites(eng::SpriteLibrary::global());
}
