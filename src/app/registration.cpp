/*
 * Fills one type registry by calling the registration function of each module in turn: the
 * engine's first, then the game's, and the sample behaviours last. Two calls in the middle take no
 * registry and install the computer pilots and the device input instead, so the function has
 * effects beyond its argument.
 */
#include "app/registration.h"

#include "app/sample_probes.h"

#include "engine/anim/animation_player.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register.h"
#include "engine/ui/register.h"
#include "game/camera/register_camera.h"
#include "game/combat/register_combat.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/register_flight.h"
#include "game/menu/register_menu.h"
#include "game/mission/hud/register_hud.h"
#include "game/mission/register_mission.h"
#include "game/platform/device_input.h"
#include "game/platform/register_platform.h"
#include "game/scenery/register_scenery.h"
#include "game/startup/register_startup.h"

namespace app {

// A new module's component types are registered only once its own function is called from this
// list. Filling a second registry would repeat the two installs as well.
void register_all_components(eng::TypeRegistry& registry) {
  eng::register_render_components(registry);  // with the mesh filter and terrain
  eng::register_audio_components(registry);
  eng::register_physics_components(registry);
  eng::register_ui_components(registry);
  eng::register_anim_components(registry);
  register_combat_components(registry);
  register_flight_components(registry);
  pilot::InstallPilotRoutines();  // the flight step's computer pilots
  InstallDeviceInput();           // and the player's hands on the controls
  register_mission_components(registry);
  register_hud(registry);
  register_camera_components(registry);
  register_scenery_components(registry);
  register_platform_components(registry);
  register_startup_components(registry);
  register_menu_components(registry);
  register_sample_components(registry);
}

}  // namespace app
