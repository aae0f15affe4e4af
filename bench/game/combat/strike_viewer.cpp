// Opens a window on one scene of the ships, vehicles and weapons, built from the game's
// templates over the test airfield, for looking at them. Each shot steps the simulation to its
// moment headless, then draws frames from a fixed viewpoint.
//   xvfb-run -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1
//     build/release/bench/game/combat/propwash_strike_viewer --shot torpedo --frames 3 --screenshot torpedo.png
// Shots: torpedo (a torpedo running at a cargo ship), sinking (a destroyer going down tilted,
// its wake fading), bridge (a span falling), convoy (trucks and a train on their routes),
// carrier (her wires, her guns firing at an aircraft overhead).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"
#include "engine/window/display_options.h"
#include "engine/window/frame_loop.h"
#include "game/combat/targets/bridge.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target_ship.h"
#include "game/combat/weapons/anti_air.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "game/scenery/sky.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using eng::Quat;
using eng::Vec3;

namespace {

struct Shot {
  Vec3 eye, look;
  std::function<void(eng::Scene&, flight_test::Controller&)> build;
};

eng::GameObject& put(eng::Scene& scene, const char* name, Vec3 at, float heading = 0) {
  return scene.instantiate(flight_test::load(name), at, Quat::euler(0, heading, 0));
}

RouteMesh& straight(eng::Scene& scene, Vec3 from, Vec3 to) {
  RouteMesh* r = scene.create_object("Route").add_component<RouteMesh>();
  for (Vec3 p : {from, to}) r->vertices.push_back({-p.x, p.z, p.y});
  return *r;
}

const std::map<std::string, Shot>& shots() {
  static const std::map<std::string, Shot> all = {
      {"torpedo",
       {{1812, 9, 210}, {1795, 3, 520}, [](eng::Scene& s, flight_test::Controller&) {
          // Dropped at 60 m/s just over the sea, 420 m short of a cargo ship crossing its path.
          put(s, "ships/cargo_ship", {1760, 0, 600}, 90);
          Torpedo& t = *put(s, "weapons/torpedo", {1800, 1, 180}).get_component<Torpedo>();
          t.get_component<eng::Rigidbody>()->set_velocity({0, -2, 60});
          eng::test::step(s, 150);
        }}},
      {"sinking",
       {{1430, 12, 300}, {1510, 1, 420}, [](eng::Scene& s, flight_test::Controller&) {
          TargetShip& ship = *put(s, "ships/destroyer", {1450, 0, 380}, 60).get_component<TargetShip>();
          eng::test::step(s, 200);
          ship.Explode();
          eng::test::step(s, 220);
        }}},
      {"bridge",
       {{1010, 24, -150}, {1100, 8, 0}, [](eng::Scene& s, flight_test::Controller&) {
          eng::GameObject& bridge = put(s, "targets/bridge", {1100, 0, 0});
          eng::test::step(s, 20);
          bridge.get_components_in_children<Bridge>()[1]->Explode();
          eng::test::step(s, 52);
        }}},
      {"convoy",
       {{-935, 26, -590}, {-1000, 2, -730}, [](eng::Scene& s, flight_test::Controller&) {
          RouteMesh& road = straight(s, {-975, 3, -1500}, {-975, 3, 1600});
          RouteMesh& rails = straight(s, {-1020, 3, -1500}, {-1020, 3, 1600});
          const char* convoy[] = {"vehicles/truck", "vehicles/armoured_car", "vehicles/truck", "vehicles/tank", "vehicles/truck"};
          for (int k = 0; k < 5; ++k) {
            auto* v = put(s, convoy[k], {-975, 3.1f, -800.0f - 22 * k}).get_component<GroundVehicle>();
            v->AI_mesh = &road;
            v->speed = 0.3f;  // a convoy keeps one pace: the tank's
          }
          for (int k = 0; k < 5; ++k)
            put(s, k == 0 ? "vehicles/locomotive" : "vehicles/wagon", {-1020, 3.1f, -760.0f - 14.5f * k})
                .get_component<GroundVehicle>()->AI_mesh = &rails;
          eng::test::step(s, 300);
        }}},
      {"carrier",
       {{2478, 26, -130}, {2505, 22, -20}, [](eng::Scene& s, flight_test::Controller& c) {
          put(s, "ships/carrier", {2500, 0, 0});
          Airplane& mark = flight_test::spawn_in(s, "planes/plane04", {2530, 120, 160});
          mark.type = -1;
          mark.isMenu = true;
          mark.isInvincible = true;
          mark.Body()->set_use_gravity(false);
          c.gc->player = &mark;
          eng::test::step(s, 50);
        }}},
  };
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string name;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--shot") {
      name = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  eng::DisplayOptions options;
  std::string error;
  if (!eng::parse_display_options(args, options, error) || !args.empty() || !shots().count(name)) {
    std::fprintf(stderr, "%s\nusage: propwash_strike_viewer --shot torpedo|sinking|bridge|convoy|carrier [options]\n%s",
                 error.c_str(), eng::display_options_help());
    return 2;
  }
  eng::Window window;
  if (!window.open(options.window_config("Propwash targets"), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto renderer = eng::SceneRenderer::create(&error);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  flight_test::reset_world();
  eng::Engine engine;
  eng::Scene& scene = engine.scene();
  flight_test::Controller c = flight_test::add_controller(scene);
  flight_test::add_airfield(scene, true);
  eng::GameObject& eye = scene.create_object("Eye");
  eng::Camera& camera = *eye.add_component<eng::Camera>();
  Sky& sky = *scene.instantiate(flight_test::load("skies/clear_day"), {}, {}).get_component<Sky>();
  sky.Apply(scene, &camera);
  const Shot& shot = shots().at(name);
  shot.build(scene, c);
  eye.transform().set_position(shot.eye);
  eye.transform().look_at(shot.look);
  // A viewpoint for looking around: PROPWASH_VIEW="x y z target_x target_y target_z [fov]".
  if (const char* pose = std::getenv("PROPWASH_VIEW")) {
    float v[7] = {0, 0, 0, 0, 0, 0, 0};
    const int n = std::sscanf(pose, "%f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    if (n >= 6) {
      eye.transform().set_position({v[0], v[1], v[2]});
      eye.transform().look_at({v[3], v[4], v[5]});
    }
    if (n == 7) camera.set_field_of_view(v[6]);
  }
  eng::FrameLoop loop(engine, window, renderer.get());
  return loop.run({options.frames, options.screenshot});
}
