#pragma once
// A flight scene with the real interface: the mission controller and its camera, a main camera
// at the origin looking along +z, the "hud/flight_hud" template laid out for a screen size, and
// every GameControl field wired to the widget docs/hud.md names.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "support/flight_scenes.h"

namespace hud_test {

// The documented field-to-widget paths, relative to the HUD root (scene paths add "HUD/").
struct FieldPath {
  std::string field;
  std::string path;
};
const std::vector<FieldPath>& DocumentedPaths();

struct HudWorld : flight_test::World {
  eng::Camera* view = nullptr;
  eng::GameObject* hud = nullptr;

  explicit HudWorld(eng::Vec2 screen = {1280, 720});

  // Lays the canvases out for a screen size (window pixels).
  void Layout(eng::Vec2 screen);
  eng::GameObject& At(const std::string& path) const;  // a HUD object by path; fails the test when missing
  eng::RectTransform& Rect(const std::string& path) const;

  // A marked object: an empty with a tag, optionally a Target with health, and a body moving at
  // velocity (gravity off) when velocity is not zero.
  eng::GameObject& Marked(const std::string& tag, eng::Vec3 position, bool target = true, eng::Vec3 velocity = {});
  // Makes `marked` the running objective's targets and calls InitHUD.
  void Mark(const std::vector<eng::GameObject*>& marked);
  // The player's aircraft at a place (a real one, for knots, feet, blood and the heading).
  Airplane& Player(eng::Vec3 position = {0, 500, 0}, eng::Quat rotation = {});
};

}  // namespace hud_test
