#pragma once
// A flight scene with the real interface: the mission controller and its camera, a main camera
// at the origin looking along +z, the "hud/flight_hud" template laid out for a screen size, and
// every field of the controller, the head-up display and the flight panel wired to the widget
// docs/hud.md names.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/flight/player_control.h"
#include "game/mission/hud/flight_panel.h"
#include "game/mission/hud/hud.h"
#include "support/flight_scenes.h"

namespace hud_test {

// The documented field-to-widget paths, relative to the HUD root (scene paths add "HUD/").
struct FieldPath {
  std::string field;
  std::string path;
};
const std::vector<FieldPath>& DocumentedPaths();

// For its lifetime the game runs as on a phone or tablet, where the touch controls always show.
struct OnPhone {
  OnPhone() { ControlPlatform::isDesktop = false; }
  ~OnPhone() { ControlPlatform::isDesktop = true; }
  OnPhone(const OnPhone&) = delete;
  OnPhone& operator=(const OnPhone&) = delete;
};

struct HudWorld : flight_test::World {
  eng::Camera* view = nullptr;
  eng::GameObject* hud = nullptr;
  Hud* display = nullptr;       // the head-up display presenter
  FlightPanel* panel = nullptr;  // the flight panel presenter

  explicit HudWorld(eng::Vec2 screen = {1280, 720});

  // Lays the canvases out for a screen size (window pixels).
  void Layout(eng::Vec2 screen);
  eng::GameObject& At(const std::string& path) const;  // a HUD object by path; fails the test when missing
  eng::RectTransform& Rect(const std::string& path) const;

  // A marked object: an empty with a tag, optionally a Target with health, and a body moving at
  // velocity (gravity off) when velocity is not zero.
  eng::GameObject& Marked(const std::string& tag, eng::Vec3 position, bool target = true, eng::Vec3 velocity = {});
  // Makes `marked` the running objective's targets and builds their markers.
  void Mark(const std::vector<eng::GameObject*>& marked);
  // The player's aircraft at a place (a real one, for knots, feet, blood and the heading).
  Airplane& Player(eng::Vec3 position = {0, 500, 0}, eng::Quat rotation = {});
  // One rendered frame of the presenters (without the fixed steps).
  void Frame(float seconds = 0.02f);
};

}  // namespace hud_test
