#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/flight_launch.h"
#include "app/game_content.h"
#include "app/registration.h"
#include "app/telemetry_output.h"
#include "app/run_report.h"
#include "app/soak_run.h"
#include "app/windowed_run.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/clip_library.h"
#include "engine/content/asset_library.h"
#include "engine/content/asset_scene_loader.h"
#include "engine/content/scene_settings.h"
#include "engine/content/validator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_settings.h"
#include "engine/storage/paths.h"
#include "engine/storage/sqlite_store.h"
#include "game/data/game_data.h"
#include "game/record/physics_layers.h"
#include "game/menu/menu_run.h"
#include "game/platform/ad_service.h"
#include "game/platform/game_service.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/platform/socket_host.h"

namespace app {
namespace {

// A scene file's "settings": {"render": {...}} give its fog, ambient light and sky.
void apply_scene_settings(eng::Scene& scene) {
  // Scenes without the settings system or a "render" entry keep their present render settings. The
  // context gets the file name and the path of keys, so that a logged error can say where the bad
  // value stands.
  auto* settings = scene.find_system<eng::SceneSettings>();
  if (!settings || !settings->values.contains("render")) return;
  eng::LoadContext ctx;
  ctx.file = "scenes/" + scene.name() + ".json";
  ctx.push("settings");
  ctx.push("render");
  eng::FieldCodec<eng::RenderSettings>::read(eng::render_settings(scene), settings->values["render"], ctx);
  for (const auto& e : ctx.errors) eng::log_warn("{}", e.to_string());
}

// The assets folder: $PROPWASH_ASSETS when set, else the one of the source tree we were built from.
std::filesystem::path assets_folder() {
  if (auto env = eng::process_env("PROPWASH_ASSETS"); env && !env->empty()) return *env;
  return PROPWASH_ASSETS_DIR;
}

// Without its assets the game has nothing to show; say where it looked, and why there.
std::string check_assets_folder(const std::filesystem::path& assets) {
  std::error_code ec;
  if (std::filesystem::is_directory(assets, ec)) return {};
  const bool from_env = eng::process_env("PROPWASH_ASSETS").value_or("").size() > 0;
  return "the game's assets were not found: " + assets.string() + " is not a folder (" +
         (from_env ? "named by $PROPWASH_ASSETS" : "the assets of the source tree the game was built from; set $PROPWASH_ASSETS") +
         ")";
}

// Owns the store, while GameData::store and the engine's global hold plain pointers to it. The
// session must therefore outlive the scene and anything else that saves data.
struct PlayerSession {
  eng::PlayerFolders folders;
  std::unique_ptr<eng::KeyValueStore> store;
};

// Finds and creates the player's folders, opens the log file and the store. False with a message
// on stderr when the game cannot keep the player's data safely.
bool open_player_session(const CommandLine& o, PlayerSession& s) {
  auto folders = eng::player_folders(o.data_dir.value_or(""));
  if (!folders.error.empty()) {
    std::fprintf(stderr, "propwash: %s\n", folders.error.c_str());
    return false;
  }
  s.folders = folders.folders;
  for (const auto& dir : {s.folders.data, s.folders.config, s.folders.logs}) {
    if (std::string err = eng::ensure_folder(dir); !err.empty()) {
      std::fprintf(stderr, "propwash: %s\n", err.c_str());
      return false;
    }
  }
  if (!eng::open_log_file((s.folders.logs / "propwash.log").string()))
    eng::log_warn("cannot write the log file in {}", s.folders.logs.string());
  auto opened = eng::open_sqlite_store(eng::store_file(s.folders));
  if (!opened.store) {
    std::fprintf(stderr, "propwash: %s\n", opened.error.c_str());
    return false;
  }
  // open_sqlite_store has logged its notices (a damaged file moved aside) once already.
  s.store = std::move(opened.store);
  eng::set_key_value_store(s.store.get());
  GameData::store = s.store.get();
  return true;
}

int run_headless(eng::Engine& engine, const CommandLine& o) {
  // A limit of -1 stands for no limit, so only a quit request ends the loop. With --max-steps 500
  // it ends once the engine has counted 500 fixed steps, and with 0 no frame runs.
  int64_t limit = o.max_steps.value_or(-1);
  while (!engine.quit_requested() && (limit < 0 || engine.fixed_steps() < limit)) engine.frame(0);
  return 0;
}

// The start-up screens and the menu driven by a script, until it is through, fails, the game
// quits or --max-steps. 1 when a command of the script failed.
int run_headless_menu(eng::Engine& engine, const CommandLine& o) {
  MenuRun run(MenuScript::Load(*o.menu_script), eng::Vec2(static_cast<float>(o.width.value_or(1280)),
                                                           static_cast<float>(o.height.value_or(720))));
  run.Prepare();
  engine.add_phases(&run);
  const int64_t limit = o.max_steps.value_or(-1);
  while (!engine.quit_requested() && !run.Finished() && (limit < 0 || engine.fixed_steps() < limit)) engine.frame(0);
  engine.remove_phases(&run);
  run.Report(engine.scene(), run_report());
  if (!run.Error().empty()) {
    std::fprintf(stderr, "propwash: %s: %s\n", o.menu_script->c_str(), run.Error().c_str());
    return 1;
  }
  return 0;
}

// The advertising service's and the host's answers reach the game between frames, on the main
// thread.
class ServiceAnswers final : public eng::FramePhases {
 public:
  void input(eng::Scene& scene) override {
    Platform::Ads().DeliverAnswers();
    DeliverHostCalls(scene);
  }
};

// --list-achievements: what the desktop game service keeps, one per line.
int list_achievements() {
  for (const auto& [id, progress] : DesktopGameService::Achievements()) std::printf("achievement %s %g\n", id.c_str(), progress);
  for (const auto& [id, score] : DesktopGameService::Scores())
    std::printf("score %s %lld\n", id.c_str(), static_cast<long long>(score));
  return 0;
}

// --host-socket PATH: a bare name lives in the data folder.
std::filesystem::path host_socket_path(const std::string& option, const std::filesystem::path& data) {
  const std::filesystem::path path(option);
  return path.has_parent_path() ? path : data / path;
}

// Lets go of what the run handed to the game's globals, which point into run_app's frame.
void release_services() {
  Platform::Shell() = AppShell{};
  Platform::InstallHost(nullptr);
  eng::audio().close();
  eng::set_asset_library(nullptr);
  eng::set_key_value_store(nullptr);
  GameData::store = nullptr;
}

}  // namespace

int run_app(const CommandLine& o) {
  register_all_components(eng::TypeRegistry::global());
  Layers::ConfigureGamePhysics();
  std::filesystem::path assets = assets_folder();
  eng::clip_library().set_root(assets);
  eng::clip_library().set_silent(o.headless);  // nothing is heard without a device: no synthesis

  if (o.validate) {
    eng::AssetLibrary library(assets);
    add_game_names(library);
    size_t problems = eng::validate_assets(library, std::cout, content_checks(), content_checks_after_loading());
    return problems == 0 ? 0 : 1;
  }

  if (std::string error = check_assets_folder(assets); !error.empty()) {
    std::fprintf(stderr, "propwash: %s\n", error.c_str());
    return 1;
  }
  if (o.report) {
    if (std::string error = check_report_target(*o.report); !error.empty()) {
      std::fprintf(stderr, "propwash: %s\n", error.c_str());
      return 2;
    }
  }
  PlayerSession session;
  if (!open_player_session(o, session)) return 1;
  if (o.list_achievements) {
    const int listed = list_achievements();
    release_services();
    return listed;
  }
  SocketHost socket_host;
  if (o.host_socket) {
    if (std::string error = socket_host.Listen(host_socket_path(*o.host_socket, session.folders.data)); !error.empty()) {
      std::fprintf(stderr, "propwash: --host-socket: %s\n", error.c_str());
      release_services();
      return 1;
    }
    Platform::InstallHost(&socket_host);
  }

  // The texts read the system's language through the input service; --language stands in for it.
  if (o.language) eng::input().override_preferred_locales({*o.language});
  eng::AssetLibrary library(assets);
  // Problems are logged; scenes that need what failed fail to load.
  const GameContent content = install_game_content(library);
  // Headless runs and scripts drive the same names; a window reads the player's file over these.
  eng::input().set_bindings(content.default_bindings.value_or(eng::Bindings{}));
  eng::set_asset_library(&library);
  eng::AssetSceneLoader loader(library);
  eng::AudioOptions audio_options;
  audio_options.headless = o.headless;
  eng::audio().open(audio_options);
  // Without a device nothing is heard for the whole run (the device is opened once): the sounds
  // are not synthesized, which would delay the first frame by the music's making.
  if (!eng::audio().has_device()) eng::clip_library().set_silent(true);
  eng::AudioFramePhases audio_phases;
  ServiceAnswers service_answers;
  eng::Engine engine;
  engine.add_phases(&audio_phases);
  engine.add_phases(&service_answers);
  engine.set_loader(&loader);
  engine.set_headless(o.headless);
  const uint64_t seed = run_seed(o);
  engine.on_scene_loaded([seed, &o](eng::Scene& scene) {
    const uint64_t drawn = scene_seed(o, scene.name(), seed);
    eng::random().seed_with(drawn);
    remember_flight_seed(scene.name(), drawn);
    apply_scene_settings(scene);
    scene.system<eng::PhysicsWorld>();  // objects kept through the load join the new world
  });

  // Screenshots and replays go to the player's data folder; the quit button ends the run.
  Platform::Shell().dataFolder = session.folders.data;
  Platform::Shell().requestQuit = [&engine] { engine.request_quit(); };
  const FlightChoice start = choose_start(o, assets);
  std::string error = start.error;
  int refused = start.status;
  if (error.empty() && start.flight) {
    error = write_launch_keys(o, session.folders.data);
    refused = 1;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "propwash: %s\n", error.c_str());
    release_services();
    return refused;
  }
  const std::string& scene = start.scene;
  TelemetryOutput telemetry;
  if (o.telemetry) {
    if (std::string why = telemetry.Open(*o.telemetry); !why.empty()) {
      std::fprintf(stderr, "propwash: %s\n", why.c_str());
      release_services();
      return 2;
    }
    engine.add_phases(&telemetry);
  }
  int status = 0;
  if (!engine.load_scene_now(scene)) {
    std::fprintf(stderr, "propwash: the scene '%s' could not be loaded (see the log)\n", scene.c_str());
    status = 1;
  } else if (o.headless && o.soak_hours) {
    status = run_headless_soak(engine, o);
  } else if (o.headless && start.flight) {
    status = run_headless_flight(engine, o);
  } else if (o.headless && o.menu_script) {
    status = run_headless_menu(engine, o);
  } else if (o.headless) {
    status = run_headless(engine, o);
  } else {
    status = run_windowed(engine, o, session.folders, content.default_bindings, refused_flight);
    if (!store_pending_save() && status == 0) status = kSaveFailedStatus;
  }

  auto& report = run_report();
  report["scene"] = engine.scene().name();
  report["steps"] = engine.fixed_steps();
  report["seed"] = seed;
  report["flightSeconds"] = engine.scene().time().fixed_time();
  if (o.report && !write_run_report(*o.report)) status = status ? status : 1;
  if (o.telemetry) engine.remove_phases(&telemetry);
  engine.scene().clear_for_load();
  release_services();
  return status;
}

}  // namespace app
