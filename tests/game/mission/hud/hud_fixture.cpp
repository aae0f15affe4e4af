/*
 * Builds the flight scene that the HUD tests share and connects it by hand. The constructor loads
 * the HUD template, lays it out, then finds each widget by its path and stores it in the
 * controller, the head-up display and the flight panel. A missing path, component or sprite
 * throws, so a broken template stops a test at the cause and not at a null pointer later. Tests
 * then place aircraft and marked objects, change the state and call Frame to let the presenters
 * update the widgets. The pointers kept here refer to objects of the scene and are valid only as
 * long as the world.
 */
#include "game/mission/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"
#include "game/combat/targets/target.h"
#include "game/mission/hud/touch_stick.h"

namespace hud_test {

// A field that holds several widgets has one row for each, in index order, such as ui_BH and
// textInfo. The layout test looks up every row in the template and also searches docs/hud.md for
// it, so a renamed widget has to change in all three places.
const std::vector<FieldPath>& DocumentedPaths() {
  static const std::vector<FieldPath> paths{
      {"GUI_cross", "Control/Cross"},
      {"ui_touchStick", "Control/Stick"},
      {"ui_throttle", "Control/Throttle"},
      {"ui_gun", "Control/Gun"},
      {"ui_bomb", "Control/Bomb"},
      {"ui_circle", "Control/Bomb/Reload"},
      {"ui_speed", "Control/Readouts/Speed"},
      {"ui_alt", "Control/Readouts/Alt"},
      {"ui_weapon", "Control/Bomb/Ammo/Label"},
      {"ui_gear", "Control/Gear"},
      {"ui_blood", "Control/Readouts/HealthBar/Fill"},
      {"ui_eblood", "Control/EnemyHealth/Fill"},
      {"ui_stall", "Control/Stall"},
      {"ui_msgbox", "Control/MsgBox"},
      {"ui_msg", "Control/MsgBox/Msg"},
      {"ui_msgCine", "LetterBottom/Caption"},
      {"ui_reason", "Dead/Box/Reason"},
      {"ui_BH", "Holes/BH0"},
      {"ui_BH", "Holes/BH1"},
      {"ui_BH", "Holes/BH2"},
      {"ui_BH", "Holes/BH3"},
      {"ui_BH", "Holes/BH4"},
      {"ui_BH", "Holes/BH5"},
      {"ui_letterH", "LetterTop"},
      {"ui_letterL", "LetterBottom"},
      {"ui_result", "Result/Box"},
      {"textInfo", "Control/Info/Label0"},
      {"textInfo", "Control/Info/Value1"},
      {"textInfo", "Control/Info/Label2"},
      {"textInfo", "Control/Info/Value3"},
      {"textObjective", "Control/Info/Objective"},
      {"textMissionTime", "Result/Box/Time/Value"},
      {"textDistance", "Result/Box/Distance/Value"},
      {"textBonus", "Result/Box/Bonus/Value"},
      {"textReward", "Result/Box/Reward/Value"},
      {"textSuvivalTime", "Survival/Box/Time/Value"},
      {"textSuvivalWaves", "Survival/Box/Waves/Value"},
      {"textSuvivalKills", "Survival/Box/Kills/Value"},
      {"textSuvivalReward", "Survival/Box/Reward/Value"},
      {"radar", "Control/RadarFrame/Radar"},
      {"canvasControl", "Control"},
      {"canvasReplay", "Replay"},
      {"canvasResult", "Result"},
      {"canvasDead", "Dead"},
      {"canvasSurvival", "Survival"},
      {"textFail", "Dead/Box/Title"},
      {"canvasPause", "Pause"},
      {"panelCalib", "Pause/Box/Calib"},
      {"panelTop", "Top"},
      {"fadeImage", "Fade"},
      {"dialog", "Dialog"},
      {"dialogTitle", "Dialog/Box/Title"},
      {"dialogDesc", "Dialog/Box/Desc"},
      {"textTime", "Dialog/Box/FuelTime"},
      {"textFuelDial", "Dialog/Box/Fuel"},
      {"buttonDialFuel", "Dialog/Box/FuelButtons"},
      {"buttonDialFuelFull", "Dialog/Box/FuelFull"},
      {"buttonDialOK", "Dialog/Box/OK"},
      {"textSaveFailed", "SaveNotice"},
  };
  return paths;
}

namespace {

// Fetches a component that a field cannot do without. The path serves only the error message, so
// callers may pass a short name.
template <class T>
T* Need(eng::GameObject& go, const std::string& path) {
  T* c = go.get_component<T>();
  if (!c) throw std::runtime_error(path + " lacks the component its field needs");
  return c;
}

// Throws on an unknown name, because two empty handles would compare equal and a test of which
// icon shows could pass without any icon.
eng::SpritePtr Sprite(const char* name) {
  eng::SpritePtr s = eng::SpriteLibrary::global().find(name);
  if (!s) throw std::runtime_error(std::string("no sprite ") + name);
  return s;
}

}  // namespace

HudWorld::HudWorld(eng::Vec2 screen) {
  eng::GameObject& camObj = scene.create_object("MainCamera");
  camObj.tag = "MainCamera";
  view = camObj.add_component<eng::Camera>();
  view->set_field_of_view(60);
  // Has to come before the wiring, since At searches below this object.
  hud = &scene.instantiate(flight_test::load("hud/flight_hud"));
  Layout(screen);

  GameControl& g = *gc;
  auto obj = [&](const char* p) { return &At(p); };
  g.ui_msgbox = obj("Control/MsgBox");
  g.ui_msg = Need<eng::Text>(At("Control/MsgBox/Msg"), "Msg");
  g.canvasControl = obj("Control");
  g.canvasReplay = obj("Replay");
  g.canvasPause = obj("Pause");
  g.panelCalib = obj("Pause/Box/Calib");
  // One default objective, made current by index 0, gives Mark and the tests an entry to fill in;
  // Mark indexes the list without checking.
  g.objectives.assign(1, Objective{});
  g.obj_index = 0;

  // The presenters sit on an object outside the HUD's tree, so hiding a canvas does not switch
  // them off as well.
  eng::GameObject& presenters = scene.create_object("Presenters");
  display = presenters.add_component<Hud>();
  Hud& h = *display;
  h.panel = obj("Control");
  h.GUI_cross = Need<eng::Image>(At("Control/Cross"), "Cross");
  h.ui_speed = Need<eng::Text>(At("Control/Readouts/Speed"), "Speed");
  h.ui_alt = Need<eng::Text>(At("Control/Readouts/Alt"), "Alt");
  h.ui_blood = &At("Control/Readouts/HealthBar/Fill").transform();
  h.ui_eblood = &At("Control/EnemyHealth/Fill").transform();
  h.ui_stall = obj("Control/Stall");
  // Emptied first so that entry k is the widget BHk.
  h.ui_BH.clear();
  for (int k = 0; k < 6; ++k) {
    std::string p = "Holes/BH" + std::to_string(k);
    h.ui_BH.push_back(Need<eng::Image>(At(p), p));
  }
  h.radar = obj("Control/RadarFrame/Radar");
  // load returns a const template while the field holds a plain pointer. The cast only bridges
  // that; the template itself is not to be changed through it.
  h.hud_target_pb = const_cast<eng::GameObject*>(&flight_test::load("hud/hud_target"));
  h.radar_target_pb = const_cast<eng::GameObject*>(&flight_test::load("hud/radar_blip"));
  h.hud_sprites = {Sprite("hud_arrow"), Sprite("hud_near"), Sprite("hud_far"), Sprite("hud_far_wp")};
  h.radar_sprites = {Sprite("blip_wp"), Sprite("blip_land"), Sprite("blip_air"), Sprite("blip_ship"), Sprite("blip_dot")};

  panel = presenters.add_component<FlightPanel>();
  FlightPanel& p = *panel;
  p.ui_touchStick = Need<TouchStick>(At("Control/Stick"), "Stick");
  p.ui_throttle = Need<eng::Slider>(At("Control/Throttle"), "Throttle");
  p.ui_gun = Need<eng::Button>(At("Control/Gun"), "Gun");
  p.ui_bomb = Need<eng::Button>(At("Control/Bomb"), "Bomb");
  p.ui_circle = Need<eng::Image>(At("Control/Bomb/Reload"), "Reload");
  p.ui_weapon = Need<eng::Text>(At("Control/Bomb/Ammo/Label"), "Ammo");
  p.ui_gear = Need<eng::Image>(At("Control/Gear"), "Gear");
  // Ordered by weapon number, 0 guns to 4 none, because the icon is picked with sec_weapon as the
  // index.
  p.ui_icon = {Sprite("icon_guns"), Sprite("icon_rocket"), Sprite("icon_torpedo"), Sprite("icon_bomb"), Sprite("icon_none")};
  // Index 0 is the gear up, 1 the gear down.
  p.ui_gearIcon = {Sprite("icon_gear_up"), Sprite("icon_gear_down")};
  p.ui_switch = obj("Control/Switch");
  // The same object as the controller's panelCalib, so a test can read through the controller what
  // the panel did to it.
  p.panelCalib = obj("Pause/Box/Calib");
}

// The frame time is set before the update so that the presenters see it in this frame. Flight
// changes need step() first.
void HudWorld::Frame(float seconds) {
  scene.time().frame_delta = seconds;
  scene.run_update();
}

// The size must be set before the layout that uses it. Call it again after moving widgets, as the
// layout test does after TouchInit, before reading their corners.
void HudWorld::Layout(eng::Vec2 screen) {
  auto& ui = scene.system<eng::UiSystem>();
  ui.set_screen_size(screen);
  ui.layout();
}

// Throws instead of returning null, so callers can use the result directly and the layout test can
// report each missing path with EXPECT_NO_THROW.
eng::GameObject& HudWorld::At(const std::string& path) const {
  eng::Transform* t = hud->transform().find(path);
  if (!t) throw std::runtime_error("the HUD has no " + path);
  return t->game_object();
}

eng::RectTransform& HudWorld::Rect(const std::string& path) const {
  auto* rt = dynamic_cast<eng::RectTransform*>(&At(path).transform());
  if (!rt) throw std::runtime_error(path + " is not a rectangle");
  return *rt;
}

// The tag also becomes the object's name. The object is not yet part of an objective: pass it to
// Mark, or put it in the enemy list.
eng::GameObject& HudWorld::Marked(const std::string& tag, eng::Vec3 position, bool target, eng::Vec3 velocity) {
  eng::GameObject& go = scene.create_object(tag);
  go.tag = tag;
  go.transform().set_position(position);
  if (target) go.add_component<Target>();
  // A zero velocity adds no body at all, so such an object simply stays where it was placed.
  if (velocity.sqr_magnitude() > 0) {
    auto* body = go.add_component<eng::Rigidbody>();
    body->set_use_gravity(false);
    body->set_velocity(velocity);
  }
  return go;
}

// Replaces the earlier targets instead of adding to them. InitHUD comes last because the markers
// are built from the finished list.
void HudWorld::Mark(const std::vector<eng::GameObject*>& marked) {
  Objective& o = gc->objectives[static_cast<size_t>(gc->obj_index)];
  o.targets.clear();
  for (eng::GameObject* m : marked) o.targets.push_back(m);
  display->InitHUD();
}

Airplane& HudWorld::Player(eng::Vec3 position, eng::Quat rotation) {
  return player("planes/test/fighter", position, rotation);
}

}  // namespace hud_test
