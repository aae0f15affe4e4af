/*
 * Puts the engine into a known state and builds the scenes that flight tests run in. reset_world
 * sets up what the whole process shares (types, input, physics settings, the random generator, the
 * save record), and World calls it before creating any object. Templates come from one asset
 * library, opened on first use; the spawn helpers copy them into a scene and throw when a template
 * or its Airplane is absent. The ground is either a flat runway beside the sea or an airfield
 * whose height is a pure function of x and z.
 */
#include "support/flight_scenes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <unistd.h>

#include "app/game_content.h"
#include "engine/anim/animation_player.h"
#include "engine/audio/audio_components.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register.h"
#include "engine/render/sea_renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/register.h"
#include "game/camera/register_camera.h"
#include "game/combat/register_combat.h"
#include "game/data/game_data.h"
#include "game/record/physics_layers.h"
#include "game/flight/register_flight.h"
#include "game/menu/register_menu.h"
#include "game/mission/hud/register_hud.h"
#include "game/mission/register_mission.h"
#include "game/platform/device_input.h"
#include "game/platform/register_platform.h"
#include "game/scenery/register_scenery.h"
#include "game/startup/register_startup.h"
#include "support/physics_scenes.h"

namespace flight_test {

void reset_world() {
  static bool registered = false;
  // The registry is global, so the types are registered once per process; everything after this
  // block runs on each call.
  if (!registered) {
    auto& r = eng::TypeRegistry::global();
    eng::register_render_components(r);
    eng::register_audio_components(r);
    eng::register_physics_components(r);
    eng::register_ui_components(r);
    eng::register_anim_components(r);
    register_combat_components(r);
    register_flight_components(r);
    register_mission_components(r);
    register_hud(r);
    register_camera_components(r);
    register_scenery_components(r);
    register_platform_components(r);
    register_startup_components(r);
    register_menu_components(r);
    registered = true;
  }
  InstallDeviceInput();  // the tests drive the player's controls through the input overrides
  eng::PhysicsSettings::global().reset();
  // Has to follow the reset, which would otherwise undo the game's own layer setup.
  Layers::ConfigureGamePhysics();
  // A fixed seed makes draws from the shared generator start from the same point in each test,
  // whatever ran before.
  eng::random().seed_with(0x5eed);
  GameData::gameSave = GAMESAVE{};
}

namespace {

// The repository's assets, told about the game's content as the app tells the engine.
struct GameAssets {
  eng::AssetLibrary library{PROPWASH_SOURCE_DIR "/assets"};
  GameAssets() {
    const app::GameContent content = app::install_game_content(library);
    if (!content.complete) throw std::runtime_error("the game's content did not install (see the log)");
    eng::input().set_bindings(*content.default_bindings);  // as the app hands them to the engine
  }
};

}  // namespace

eng::AssetLibrary& assets() {
  // Built by the first call and kept until the process ends. If the constructor throws, the static
  // counts as not built, and the next call tries again.
  static GameAssets game;
  return game.library;
}

// Links each top-level entry of the assets except missions, which becomes a real folder with a
// link per file, so one mission can be left out without touching the repository. The process id
// keeps parallel test runs apart. Within one process, keep only one of these alive per mission:
// the second would use the same folder, and creating a link that already exists throws.
AssetsWithout::AssetsWithout(const std::string& mission) {
  namespace fs = std::filesystem;
  const fs::path game = PROPWASH_SOURCE_DIR "/assets";
  root_ = fs::temp_directory_path() / ("propwash-assets-without-" + mission + "-" + std::to_string(::getpid()));
  fs::create_directories(root_ / "missions");
  for (const fs::directory_entry& e : fs::directory_iterator(game))
    if (e.path().filename() != "missions") fs::create_directory_symlink(e.path(), root_ / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(game / "missions"))
    if (e.path().filename() != mission + ".json") fs::create_symlink(e.path(), root_ / "missions" / e.path().filename());
  library_ = std::make_unique<eng::AssetLibrary>(root_);
  // Content is installed for this library separately from the shared one; the input bindings are
  // left as they are.
  if (!app::install_game_content(*library_).complete) throw std::runtime_error("the game's content did not install");
}

AssetsWithout::~AssetsWithout() {
  // The library goes first, while the folder it was opened on still exists.
  library_.reset();
  std::error_code ec;
  // Removes the links themselves, not the assets they lead to. The error code keeps a failed
  // removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

// Returns the template itself, not a copy, so tests must not change it; the spawn helpers
// instantiate it instead. On failure the exception carries the first content error, if there is
// one.
const eng::GameObject& load(const std::string& name) {
  std::vector<eng::ContentError> errors;
  const eng::GameObject* t = assets().load_template(name, &errors);
  if (!t) {
    std::string why = errors.empty() ? "" : errors[0].to_string();
    throw std::runtime_error("template " + name + " did not load: " + why);
  }
  return *t;
}

Controller add_controller(eng::Scene& scene) {
  Controller c;
  eng::GameObject& control = scene.create_object("GameControl");
  c.gc = control.add_component<GameControl>();
  c.gc->frame_i = 1000;
  eng::GameObject& camera = scene.create_object("Camera");
  c.cam = camera.add_component<CameraControl>();
  c.gc->GameCam = c.cam;
  c.cam->UICamMode = 0;
  return c;
}

void add_runway_and_sea(eng::Scene& scene) {
  // Both boxes are 1 m thick and centred at y = -0.5, which puts their tops at 0. Each is 2000 m
  // wide and centred 1000 m from x = 0, so they meet there without a gap.
  eng::test::static_box(scene, {-1000, -0.5f, 0}, {2000, 1, 4000}, Layers::Ground, "Runway");
  eng::BoxCollider& sea = eng::test::static_box(scene, {1000, -0.5f, 0}, {2000, 1, 4000}, Layers::Water, "Sea");
  sea.game_object().tag = "water";
}

namespace {
// Eases from 0 at edge0 to 1 at edge1 and stays flat outside them: smooth(120, 500, 310) has t =
// 0.5 and gives 0.5. The edges must differ, since their difference is the divisor.
float smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

// Works out a land height from swell, flat field and hills, then blends it into the sea floor
// across the coast. It keeps no state, so a test can ask for the same height the terrain was built
// from.
float airfield_ground(float x, float z) {
  float swell = 4.0f * std::sin(x * 0.0021f) * std::cos(z * 0.0017f) + 2.0f * std::sin((x + z) * 0.0043f);
  // Flat around the runway and beyond its ends, where aircraft leave the ground and come back.
  float flat = (1 - smooth(120, 500, std::fabs(x - Airfield::kRunwayX))) *
               (1 - smooth(Airfield::kRunwayNorth + 300, Airfield::kRunwayNorth + 900, std::fabs(z)));
  float d = std::hypot(x - Airfield::kRunwayX, z);
  // The hills begin 8000 m from the field's centre and reach full size at 9800 m. The bracket
  // varies between 0.2 and 1, so full-grown hills add 52 to 260 m.
  float hills = 260 * smooth(8000, 9800, d) * (0.6f + 0.4f * std::sin(x * 0.0031f + 1.3f) * std::sin(z * 0.0027f));
  // Above the sea everywhere inland, so the sea's surface never shows through the land.
  float land = Airfield::kRunwayTop - 0.3f + (1 - flat) * (swell + 6) + hills;
  float coast = smooth(-250, 250, x);  // down to the sea floor
  // At x = 0, z = 0 the land would be 8.7 m high; half of that less half of 20 m gives -5.65 m, so
  // the waterline lies slightly to the landward side of x = 0.
  return land * (1 - coast) - 20.0f * coast;
}

void add_airfield(eng::Scene& scene, bool visible) {
  eng::GameObject& terrain = eng::test::terrain(scene, {0, 0, 0}, 161, 20000, airfield_ground, Layers::Ground);
  terrain.name = "Terrain";
  eng::BoxCollider& runway = eng::test::static_box(
      scene, {Airfield::kRunwayX, Airfield::kRunwayTop - 0.5f, 0.5f * (Airfield::kRunwaySouth + Airfield::kRunwayNorth)},
      {Airfield::kRunwayWidth, 1, Airfield::kRunwayNorth - Airfield::kRunwaySouth}, Layers::Ground, "Runway");
  eng::BoxCollider& sea = eng::test::static_box(scene, {5000, -0.5f, 0}, {10000, 1, 20000}, Layers::Water, "Sea");
  sea.game_object().tag = "water";
  // The colliders are complete by now, so a visible airfield and an invisible one are the same to
  // the physics.
  if (!visible) return;
  terrain.add_component<eng::TerrainRenderer>();
  eng::MeshDesc strip;
  strip.shape = "box";
  // Taken from the collider, so the strip that is drawn matches the one the wheels touch.
  strip.size = runway.size();
  strip.color = eng::Color{0.32f, 0.32f, 0.33f, 1};
  runway.game_object().add_component<eng::MeshFilter>()->set_desc(strip);
  runway.game_object().add_component<eng::MeshRenderer>();
  eng::GameObject& water = scene.create_object("SeaSurface");
  water.add_component<eng::SeaRenderer>();
}

Airplane& spawn_in(eng::Scene& scene, const std::string& name, eng::Vec3 position, eng::Quat rotation) {
  Airplane* a = scene.instantiate(load(name), position, rotation).get_component<Airplane>();
  if (!a) throw std::runtime_error(name + " has no Airplane");
  return *a;
}

// The reset comes before any object is created. Without a controller, gc and cam stay null, and
// code using this world has to allow for that.
World::World(bool with_controller) {
  reset_world();
  if (with_controller) {
    Controller c = add_controller(scene);
    gc = c.gc;
    cam = c.cam;
  }
  add_runway_and_sea(scene);
}

void World::step(int n) { eng::test::step(scene, n); }

void World::frame(float seconds) {
  scene.time().frame_delta = seconds;
  scene.run_update();
}

AirplaneView& view_of(const Airplane& a) {
  AirplaneView* v = a.get_component<AirplaneView>();
  if (!v) throw std::runtime_error("aircraft \"" + a.game_object().name + "\" has no AirplaneView");
  return *v;
}

eng::GameObject& World::instantiate(const std::string& name, eng::Vec3 position, eng::Quat rotation) {
  return scene.instantiate(load(name), position, rotation);
}

Airplane& World::spawn(const std::string& name, eng::Vec3 position, eng::Quat rotation) {
  return spawn_in(scene, name, position, rotation);
}

Airplane& World::player(const std::string& name, eng::Vec3 position, eng::Quat rotation) {
  Airplane& a = spawn(name, position, rotation);
  a.isAI = false;
  a.type = -1;
  // The latest call wins: a second player aircraft replaces the first as the controller's player,
  // though both remain in the scene.
  if (gc) gc->player = &a;
  return a;
}

Airplane& World::computer(const std::string& name, eng::Vec3 position, eng::Quat rotation) {
  Airplane& a = spawn(name, position, rotation);
  a.isAI = true;
  a.type = 0;
  return a;
}

Airplane& World::parked_player(eng::Vec3 position) {
  // Dropped from a little above the runway so the wheels take the weight without a bump.
  Airplane& a = player("planes/test/fighter", position + eng::Vec3{0, 2.3f, 0}, eng::Quat::euler(-10, 0, 0));
  a.SetGearDown();
  a.grounded = true;
  // Steps the whole scene, so anything spawned earlier moves on by 150 steps too; park the player
  // before adding objects whose timing matters.
  step(150);
  return a;
}

}  // namespace flight_test
