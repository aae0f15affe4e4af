#pragma once
// Scenes for the flight, combat and mission tests and benchmarks: a runway with the sea beside
// it, a minimal mission controller with its camera, and the test aircraft and weapons of
// assets/templates. Every builder creates objects in a fixed order, so runs repeat exactly.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/asset_library.h"
#include "engine/core/scene.h"
#include "game/camera/camera_control.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/scenery/airplane_view.h"

namespace flight_test {

// Registers every component type the game's content uses, resets the physics settings to the
// game's layer matrix, reseeds the generator and clears the save record.
void reset_world();

// The repository's assets folder, loaded on first use.
eng::AssetLibrary& assets();
const eng::GameObject& load(const std::string& template_name);

// The repository's assets with one mission file left out (as a campaign shipped before one of
// its missions is written), in a folder of links that is removed with it.
class AssetsWithout {
 public:
  explicit AssetsWithout(const std::string& mission);
  ~AssetsWithout();
  AssetsWithout(const AssetsWithout&) = delete;
  AssetsWithout& operator=(const AssetsWithout&) = delete;
  eng::AssetLibrary& library() { return *library_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<eng::AssetLibrary> library_;
};

inline constexpr float kRunwayEdge = 0;  // the runway lies at x < 0, the sea at x > 0; both tops at y = 0

// An airfield for whole flights: a 3.4 km runway along z on a plain of height-field terrain
// that rolls gently within 8 km of the field (room for a whole circuit at 300 m) and rises to
// hills at its rim, and the sea beyond the coast at x = 0. Take-offs run along +z from the
// runway's south end; the sea is deep enough for seaplanes from x = 300 on.
struct Airfield {
  static constexpr float kRunwayX = -1000;       // centre line
  static constexpr float kRunwayWidth = 60;
  static constexpr float kRunwaySouth = -1700;   // the runway runs from here
  static constexpr float kRunwayNorth = 1700;    // to here
  static constexpr float kRunwayTop = 3;         // the runway's top, above the sea at y = 0
  static constexpr float kSeaLaneX = 1500;       // a seaplane's take-off lane, along z
};
// Builds it; the terrain also carries a TerrainRenderer and the sea a SeaRenderer when
// `visible` (for looking at it in a window).
void add_airfield(eng::Scene& scene, bool visible = false);
// The ground height of the airfield's terrain at a point (without the runway).
float airfield_ground(float x, float z);

// The picture and sound of an aircraft (its AirplaneView); fails the test without one.
AirplaneView& view_of(const Airplane& a);

// The pieces of a World, for scenes owned by someone else (an Engine's).
struct Controller {
  GameControl* gc = nullptr;
  CameraControl* cam = nullptr;
};
Controller add_controller(eng::Scene& scene);
void add_runway_and_sea(eng::Scene& scene);
Airplane& spawn_in(eng::Scene& scene, const std::string& template_name, eng::Vec3 position, eng::Quat rotation = {});

struct World {
  eng::Scene scene;
  GameControl* gc = nullptr;
  CameraControl* cam = nullptr;

  // A mission controller (flying, past the first 90 steps) and its camera, then the runway and
  // the sea; without a controller the scene is a bare world (the hangar, a test range).
  explicit World(bool with_controller = true);

  void step(int n = 1);
  // One rendered frame's update of every behaviour (the presenters), without fixed steps.
  void frame(float seconds = 0.02f);

  // A copy of a template at a place, as a computer aircraft or as the player's.
  Airplane& spawn(const std::string& template_name, eng::Vec3 position, eng::Quat rotation = {});
  Airplane& player(const std::string& template_name, eng::Vec3 position, eng::Quat rotation = {});
  Airplane& computer(const std::string& template_name, eng::Vec3 position, eng::Quat rotation = {});
  eng::GameObject& instantiate(const std::string& template_name, eng::Vec3 position, eng::Quat rotation = {});

  // A player's fighter standing on its wheels on the runway, gear down, settled.
  Airplane& parked_player(eng::Vec3 position = {-200, 0, 0});
};

}  // namespace flight_test
