/*
 * Gives the engine's type registry one name for each menu component class, spelled like the class
 * itself. StaticLine is among them although its header lies with the game's text code.
 */
#include "game/menu/register_menu.h"

#include "game/menu/menu_button.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_mission.h"
#include "game/menu/menu_navigator.h"
#include "game/menu/number_display.h"
#include "game/text/static_line.h"

void register_menu_components(eng::TypeRegistry& registry) {
  registry.add<MenuControl>("MenuControl");
  registry.add<MenuMission>("MenuMission");
  registry.add<MissionPics>("MissionPics");
  registry.add<MenuButton>("MenuButton");
  registry.add<MenuDragArea>("MenuDragArea");
  registry.add<StaticLine>("StaticLine");
  registry.add<MenuNavigator>("MenuNavigator");
  registry.add<NumberDisplay>("NumberDisplay");
}
