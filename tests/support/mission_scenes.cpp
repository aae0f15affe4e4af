/*
 * Assembles a mission by hand: a controller with its widgets, camera, aircraft list and sky, and a
 * mission with no objectives yet. The controller's object stays inactive while a test adds
 * objectives, markers, enemies and targets; launch then switches it on and takes the first step.
 * The global store and clock point into the world and are cleared by its destructor, so only one
 * world may be alive at a time.
 */
#include "support/mission_scenes.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/scenery/sky.h"
#include "game/text/text_lines.h"
#include "support/physics_scenes.h"

namespace mission_test {

namespace {

eng::Text* Label(eng::Scene& scene, const std::string& name) {
  auto& go = scene.create_object(std::make_unique<eng::RectTransform>(), name);
  return go.add_component<eng::Text>();
}

// Panels start hidden unless told otherwise; of those made below, only the control and replay
// canvases start shown.
eng::GameObject* Panel(eng::Scene& scene, const std::string& name, bool active = false) {
  auto& go = scene.create_object(std::make_unique<eng::RectTransform>(), name);
  go.set_active(active);
  return &go;
}

void AddWidgets(eng::Scene& scene, GameControl& gc) {
  for (size_t k = 0; k < gc.textInfo.size(); ++k) gc.textInfo[k] = Label(scene, "textInfo" + std::to_string(k));
  gc.textObjective = Label(scene, "textObjective");
  gc.textMissionTime = Label(scene, "textMissionTime");
  gc.textDistance = Label(scene, "textDistance");
  gc.textBonus = Label(scene, "textBonus");
  gc.textReward = Label(scene, "textReward");
  gc.textSuvivalTime = Label(scene, "textSuvivalTime");
  gc.textSuvivalWaves = Label(scene, "textSuvivalWaves");
  gc.textSuvivalKills = Label(scene, "textSuvivalKills");
  gc.textSuvivalReward = Label(scene, "textSuvivalReward");
  gc.ui_msgbox = Panel(scene, "ui_msgbox");
  gc.ui_msg = Label(scene, "ui_msg");
  gc.ui_msgCine = Label(scene, "ui_msgCine");
  gc.ui_reason = Label(scene, "ui_reason");
  gc.ui_letterH = Panel(scene, "ui_letterH");
  gc.ui_letterL = Panel(scene, "ui_letterL");
  gc.ui_result = Panel(scene, "ui_result");
  gc.canvasControl = Panel(scene, "canvasControl", true);
  gc.canvasReplay = Panel(scene, "canvasReplay", true);
  gc.canvasResult = Panel(scene, "canvasResult");
  gc.canvasDead = Panel(scene, "canvasDead");
  gc.canvasSurvival = Panel(scene, "canvasSurvival");
  gc.canvasPause = Panel(scene, "canvasPause");
  gc.textFail = Label(scene, "textFail");
  // Label leaves its object active, so a text that should start hidden is switched off separately.
  gc.textFail->game_object().set_active(false);
  gc.panelTop = Panel(scene, "panelTop");
  auto& fade = scene.create_object(std::make_unique<eng::RectTransform>(), "fadeImage");
  gc.fadeImage = fade.add_component<eng::Image>();
  gc.dialog = Panel(scene, "dialog");
  gc.dialogTitle = Label(scene, "dialogTitle");
  gc.dialogDesc = Label(scene, "dialogDesc");
  gc.textTime = Label(scene, "textTime");
  gc.textFuelDial = Label(scene, "textFuelDial");
  gc.buttonDialFuel = Panel(scene, "buttonDialFuel");
  gc.buttonDialFuelFull = Panel(scene, "buttonDialFuelFull");
  gc.buttonDialOK = Panel(scene, "buttonDialOK");
  gc.textSaveFailed = Label(scene, "textSaveFailed");
  gc.textSaveFailed->game_object().set_active(false);
}

}  // namespace

std::string Line(int n) { return "line " + std::to_string(n); }

MissionWorld::MissionWorld() : store(eng::KeyValueStore::in_memory()) {
  flight_test::reset_world();
  eng::set_key_value_store(store.get());
  eng::set_utc_clock(&clock);
  GameData::store = store.get();
  // Comes after reset_world, which empties the save record, and after the store is set.
  GameData::Init();

  eng::GameObject& control = scene.create_object("GameControl");
  // Switched off before the component is added and left so until launch, which leaves time to fill
  // the fields below.
  control.set_active(false);
  gc = control.add_component<GameControl>();
  gc->isTest = true;
  for (int n = 0; n < MissionLine::Count; ++n) gc->gameText.tarrDynamic.push_back(Line(n));
  // All five slots refer to the one shared template, not to copies. The cast only satisfies the
  // slot's type; changing the aircraft through it would affect every later spawn in the process.
  const Airplane* fighter = flight_test::load("planes/test/fighter").get_component<Airplane>();
  for (int k = 0; k < 5; ++k) gc->airplanes.emplace_back(const_cast<Airplane*>(fighter));
  eng::GameObject& skyTemplate = scene.create_object("Sky");
  skyTemplate.set_active(false);
  gc->skies.emplace_back(skyTemplate.add_component<Sky>());

  eng::GameObject& camera = scene.create_object("Camera");
  camera.add_component<eng::Camera>();
  cam = camera.add_component<CameraControl>();
  gc->GameCam = cam;
  AddWidgets(scene, *gc);

  eng::GameObject& def = scene.create_object("Mission");
  mission = def.add_component<Mission>();
  mission->objectives.reserve(32);  // a test keeps references to the objectives it appends
  gc->mission = mission;
  eng::GameObject& spawn = scene.create_object("Start");
  // 800 m up and 1000 m outside the runway's far edge at x = -2000, so there is no ground beneath
  // the start.
  spawn.transform().set_position({-3000, 800, 0});
  start = &spawn.transform();
  flight_test::add_runway_and_sea(scene);
}

MissionWorld::~MissionWorld() {
  // The globals are cleared in the body because the members they point to are destroyed as soon as
  // it ends.
  GameData::store = nullptr;
  eng::set_utc_clock(nullptr);
  eng::set_key_value_store(nullptr);
}

Objective& MissionWorld::add(int type, int countdown) {
  Objective o;
  o.type = type;
  o.countdown = countdown;
  // Only the first objective gets the start transform; later ones keep the field's default unless
  // the test sets it.
  if (mission->objectives.empty()) o.initTrans = start;
  // The room reserved in the constructor keeps returned references valid up to 32 objectives; a
  // 33rd could move the storage and leave the earlier ones dangling.
  mission->objectives.push_back(std::move(o));
  return mission->objectives.back();
}

eng::Transform& MissionWorld::marker(eng::Vec3 at, const std::string& tag) {
  eng::GameObject& go = scene.create_object("Marker");
  go.tag = tag;
  go.transform().set_position(at);
  return go.transform();
}

// Sets only the ownership fields and the tag; unlike the pilot tests' fighters, it is given no
// state and no InitSpec call here.
Airplane& MissionWorld::enemy(eng::Vec3 at, bool hidden) {
  Airplane& a = flight_test::spawn_in(scene, "planes/test/fighter", at);
  a.isAI = true;
  a.type = 0;
  a.GCtrl = gc;
  a.game_object().tag = "AirR";
  a.game_object().set_active(!hidden);
  return a;
}

Target& MissionWorld::target(eng::Vec3 at, const std::string& tag) {
  // The box is centred on `at`, so it reaches 5 m below that point as well as above. Hit points
  // are left at the component's default.
  eng::BoxCollider& box = eng::test::static_box(scene, at, {10, 10, 10}, 0, "Target");
  box.game_object().tag = tag;
  Target* t = box.game_object().add_component<Target>();
  t->type = 5;
  return *t;
}

void MissionWorld::launch(bool hold) {
  gc->game_object().set_active(true);
  // The player is looked for after the switch-on and held before the first step, so it has not
  // moved when the mission begins.
  if (hold && gc->player) hold_player();
  step();
}

// Stops both sources of movement: the disabled component no longer flies the aircraft, and a
// kinematic body ignores forces and gravity. The player then stays where the test puts it, and
// distances to objectives change only on purpose.
void MissionWorld::hold_player() {
  Airplane& p = player();
  p.set_enabled(false);
  if (eng::Rigidbody* rb = p.Body()) rb->set_is_kinematic(true);
}

void MissionWorld::step(int n) { eng::test::step(scene, n); }

// Moves the start times back instead of stepping the scene: an objective started at 12 s and aged
// by 30 counts from -18 s. Other timers and the scene's clock don't change.
void MissionWorld::age(float seconds) {
  gc->objectiveStartTime -= seconds;
  gc->gameStartTime -= seconds;
}

}  // namespace mission_test
