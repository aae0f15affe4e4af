/*
 * Each frame the aircraft's state gives a turn rate, the frame's length and the blade spacing
 * limit it to an angle, and the object is turned by that. The blades are then shown or hidden by
 * the camera's mode, whether or not they turned.
 */
#include "game/scenery/propeller.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/flight/airplane.h"
#include "game/record/camera_state.h"

void Propeller::declare_fields(eng::Fields<Propeller>& f) {
  f.add("blades", &Propeller::blades).range(1, 12);
  f.add("idleRate", &Propeller::idleRate).range(0, 20000).units("degrees/s");
  f.add("fullRate", &Propeller::fullRate).range(0, 20000).units("degrees/s");
  f.add("deadRate", &Propeller::deadRate).range(0, 20000).units("degrees/s");
  f.add("maxFrameShare", &Propeller::maxFrameShare).range(0, 1).doc("most of the angle between blades turned in one frame");
}

void Propeller::start() { plane_ = game_object().get_component_in_parent<Airplane>(); }

float Propeller::Rate() const {
  const Airplane* a = plane_.get();
  if (!a || a->isMenu) return 0;
  if (a->isDead) return deadRate;
  // Half throttle with the default rates gives 500 + 2500 x 0.5 = 1750 degrees per second.
  return idleRate + (fullRate - idleRate) * std::clamp(a->control.throttle, 0.0f, 1.0f);
}

float Propeller::FrameTurn(float seconds) const {
  // Three blades stand 120 degrees apart, so the limit is 48 degrees: full rate at 60 frames per
  // second would turn 50 and is held to 48. At least one blade is assumed, to avoid dividing by
  // zero.
  float limit = maxFrameShare * 360.0f / static_cast<float>(std::max(blades, 1));
  return std::min(Rate() * std::max(seconds, 0.0f), limit);
}

void Propeller::update() {
  float turn = FrameTurn(scene().time().delta_time());
  if (turn > 0) transform().rotate(eng::Vec3{0, 0, turn});
  ShowBlades(!InPilotsView());
}

bool Propeller::InPilotsView() {
  const Airplane* a = plane_.get();
  if (!a || !a->IsPlayer()) return false;
  // Searched for only on the player's own aircraft, and kept once found.
  if (!camera_) camera_ = scene().find_object_of_type<CameraState>(true);
  const CameraState* cam = camera_.get();
  return cam && cam->CameraMode == CamMode::Player && cam->UICamMode == CamView::Cockpit;
}

void Propeller::ShowBlades(bool shown) {
  // The child renderers are walked only when the state changes.
  if (shown == bladesShown_) return;
  bladesShown_ = shown;
  for (eng::MeshRenderer* r : game_object().get_components_in_children<eng::MeshRenderer>(true)) r->set_enabled(shown);
}
