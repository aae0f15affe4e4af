// The mission controller's creation and start steps: launch keys, the mission definition, the
// sky, the player's aircraft, the camera and the panels.
#include <fmt/format.h>

#include "engine/audio/audio_engine.h"
#include "engine/content/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/render/camera.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/text/language.h"
#include "game/data/replay_pair.h"
#include "game/flight/airplane.h"
#include "game/flight/player_control.h"
#include "game/flight/replay_file.h"
#include "game/mission/game_control.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission.h"
#include "game/mission/mission_choice.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/desktop_settings.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/scenery/sky.h"
#include "game/text/static_line.h"
#include "game/text/text_source.h"

using widgets::SetText;
using widgets::Show;

namespace {

// The flight's labels that show a static line (StaticLine components), one setter per line.
std::vector<Label> StaticLineLabels(eng::Scene& scene) {
  std::vector<Label> labels;
  for (StaticLine* s : scene.find_objects_of_type<StaticLine>(true)) {
    eng::Text* text = s->get_component<eng::Text>();
    if (!text || s->line < 0) continue;
    const size_t i = static_cast<size_t>(s->line);
    if (labels.size() <= i) labels.resize(i + 1);
    labels[i] = [text, also = std::move(labels[i])](const std::string& line) {
      if (also) also(line);
      text->text = line;
    };
  }
  return labels;
}

// The camera component the flight is seen through: on the flight camera's object, else the
// scene's first.
eng::Camera* FlightCamera(const GameControl& gc) {
  if (CameraState* cam = gc.GameCam.get())
    if (auto* c = cam->game_object().get_component_in_children<eng::Camera>(true)) return c;
  return gc.scene().find_object_of_type<eng::Camera>(true);
}

template <class T>
T* Template(const std::vector<eng::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

bool GameControl::RefuseMission(const std::string& why) {
  refusedMission = why;
  eng::log_error("the flight cannot start: {}", why);
  return false;
}

void GameControl::ReadLaunch() { ReadLaunchKeys(eng::key_value_store(), launch); }

bool GameControl::LoadMission() {
  // A test scene holds its own Mission whatever the launch values say.
  MissionChoice choice;
  if (!isTest) choice = ChooseMission(mapStrings, launch.gameMode, launch.missionID, launch.mapID, launch.controlMode);
  if (!choice.error.empty()) return RefuseMission(choice.error);
  if (choice.name.empty()) choice.name = "(the scene's own)";
  Mission* m = nullptr;
  if (choice.loads) {
    eng::AssetLibrary* library = eng::asset_library();
    const std::string resource = "Missions/" + choice.name;
    if (!library) return RefuseMission(fmt::format("mission \"{}\" cannot be loaded: no content library", resource));
    std::vector<eng::ContentError> errors;
    const eng::GameObject* proto = library->load_template(resource, &errors);
    if (!proto)
      return RefuseMission(fmt::format("mission \"{}\" is not available{}{}", resource, errors.empty() ? "" : ": ",
                                       errors.empty() ? "" : errors.front().to_string()));
    eng::GameObject& copy = scene().instantiate(*proto);
    m = copy.get_component_in_children<Mission>(true);
    if (!m) return RefuseMission(fmt::format("mission \"{}\" holds no Mission", resource));
  } else {
    m = mission.get() ? mission.get() : scene().find_object_of_type<Mission>(true);
    if (!m) return RefuseMission(fmt::format("game mode {} loads no mission and the scene holds none", launch.gameMode));
  }
  mission = m;
  if (const TextResource* script = gameText.FindText(m->texts); script) m->script = *script;
  else m->script.reset();
  if (!m->texts.empty() && !m->script)
    eng::log_warn("mission script \"{}\" is missing; the objectives have no texts", m->texts);
  m->Init();
  objectives = m->objectives;
  survivalWaves = m->survivalWaves;
  if (objectives.empty()) return RefuseMission(fmt::format("mission \"{}\" has no objectives", choice.name));
  if (!objectives[0].initTrans)
    return RefuseMission(fmt::format("mission \"{}\": objective 0 has no initTrans (the player's start)", choice.name));
  return true;
}

bool GameControl::ApplySky() {
  const bool chosen = launch.gameMode == kSurvivalMode || launch.gameMode == kFreeFlightMode;
  const int index = chosen ? launch.skyID : mission->skyID;
  // A map may bring its own version of the player's choice: its own time of day and weather.
  const Sky* proto = chosen ? mission->OwnSky(index) : nullptr;
  if (!proto) proto = Template(skies, index);
  if (!proto) return RefuseMission(fmt::format("sky {} does not exist (the scene has {} skies)", index, skies.size()));
  sky = scene().instantiate(*proto, eng::Vec3{}, eng::Quat{});
  if (Sky* s = sky.get()) s->Apply(scene(), FlightCamera(*this));
  return true;
}

bool GameControl::SpawnPlayer() {
  Airplane* proto = Template(airplanes, launch.playerID);
  if (!proto)
    return RefuseMission(fmt::format("plane {} does not exist (the scene has {} aircraft)", launch.playerID, airplanes.size()));
  eng::Transform& at = *objectives[0].initTrans;
  Airplane* p = scene().instantiate(*proto, at.position(), at.rotation());
  if (!p) return RefuseMission(fmt::format("plane {} did not spawn", launch.playerID));
  player = p;
  p->GCtrl = this;
  p->isAI = false;
  p->type = TargetType::Player;
  // The hull colliders sit on the root (the engine's default layer): bullets and rays find them.
  p->game_object().set_layer(0);
  p->isArcade = isArcade;
  p->control.sec_weapon = launch.gameMode == kSurvivalMode     ? SecWeapon::GunsOnly
                          : launch.gameMode == kFreeFlightMode ? SecWeapon::Unarmed
                                                        : mission->sec_weapon;
  p->calibrate = launch.calibrate;
  p->InitSpec(launch.playerSpec[0], launch.playerSpec[1], launch.playerSpec[2], launch.playerSpec[3]);
  return true;
}

void GameControl::awake() {
  if (mapStrings.empty() && !isTest) return;  // a test range or the hangar: nothing to set up
  gameState = GameState::SettingUp;  // being set up; a flight that cannot start stays here and never flies
  // 1. The host bridge now answers to this scene.
  if (JSInterface* bridge = FindBridge(scene())) {
    bridge->menuControl.reset();
    bridge->gameControl = this;
    jsInterface = bridge;
  }
  // 2-5. The save record, the launch values, the fuel a retry costs, the texts.
  GameData::EnsureLoaded();
  ReadLaunch();
  // A live flight's commands are not yet on disk: the stored replay is of an earlier flight.
  if (!launch.isReplay) MarkReplayUnpaired(eng::key_value_store());
  // The leading "/" of the stored name "/Replay.dat" is the data folder itself.
  if (const std::filesystem::path& folder = Platform::Shell().dataFolder; !folder.empty()) replayFile = folder / kReplayFileName;
  fuelcost = FuelCost(launch.gameMode, launch.missionID);
  if (fuelcost < 0) {
    RefuseMission(fmt::format("mission {} of campaign {} does not exist in the game tables",
                              IsCampaignMode(launch.gameMode) && launch.gameMode < kCampaignCount ? launch.missionID[static_cast<size_t>(launch.gameMode)] : -1,
                              launch.gameMode));
    return;
  }
  if (eng::AssetLibrary* library = eng::asset_library()) {
    FileTextSource texts((library->root() / "text").string());
    gameText.uiTexts = StaticLineLabels(scene());
    gameText.Init(texts, eng::input().preferred_locales());
    eng::FontLibrary::global().set_language(LanguageFolder(gameText.lang_i));  // Han forms of the language
  }
  // 6-17.
  if (!LoadMission() || !ApplySky() || !SpawnPlayer()) return;
  if (CameraState* cam = GameCam.get()) {
    cam->target = &player->transform();
    cam->ThirdCam = player->ThirdCam;
    cam->FPCam = player->FPCam;
    cam->homeCam = mission->homeCam;
    cam->compCamDir = mission->compCamDir;
  }
  obj_index = 0;
  ObjInit(0);
  ShowWeaponButtons();
  player->waypoint = {objectives[0].initTrans};
  // 18.
  Show(canvasControl.get(), false);
  Show(canvasReplay.get(), false);
  gameState = GameState::SettingUp;
  scene().time().time_scale = 1;
  eng::audio().set_paused(false);
}

void GameControl::start() {
  if (!refusedMission.empty()) {
    LeaveRefusedFlight();
    return;
  }
  if (!player) return;  // nothing was set up
  // 1. Camera and panels.
  if (CameraState* cam = GameCam.get()) {
    cam->CameraMode = CamMode::Player;
    cam->UICamMode = launch.isReplay ? CamView::Action : CamView::FramedChase;
  }
  Show(canvasControl.get(), !launch.isReplay);
  Show(canvasReplay.get(), launch.isReplay != 0);
  // 2. Flying, from behind a fade; the desktop's mouse flies as the player chose.
  gameState = GameState::Flying;
  mouseFlight = ControlPlatform::isDesktop && MouseFlightChosen();
  Show(canvasPause.get(), false);
  Show(canvasResult.get(), false);
  Show(canvasSurvival.get(), false);
  Show(canvasDead.get(), false);
  Show(panelTop.get(), false);
  fadeDir = -1;
  fadeCount = 60;
  // 3. The clocks and counters.
  gameStartTime = static_cast<float>(scene().time().fixed_time());
  planeKills = 0;
  distance = 0;
  // 4. Music, when this kind of run has it.
  const bool music = launch.isReplay ? launch.RPM == 1 : launch.IGM == 1;
  eng::AudioSource* bgm = BGM.get();
  if (music && bgm && !B.empty()) {
    const auto piece = static_cast<size_t>(GameData::gameSave.missionStarts % static_cast<int64_t>(B.size()));
    bgm->set_volume(launch.volume_music);
    bgm->set_loop(true);
    bgm->set_clip(B[piece < B.size() ? piece : 0]);
    if (launch.volume_music > 0) bgm->play();
  }
}
