/*
 * Turns a touch near the stick into a clamped deflection, shows it with the knob and passes it to
 * the flight record. Measure must run first, in start, because Track ignores touches while the
 * width is 0. Each update then tracks the touches and copies the result, if a record was found.
 */
#include "game/mission/hud/touch_stick.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"

namespace {
constexpr float kMargin = 60;   // pixels around the stick that still steer
constexpr float kLimit = 0.41f;
}  // namespace

void TouchStick::declare_fields(eng::Fields<TouchStick>& f) {
  f.add("nub", &TouchStick::nub);
  f.add("textDebug", &TouchStick::textDebug);
  f.add("rt", &TouchStick::rt);
}

void TouchStick::Measure() {
  eng::RectTransform* r = rt.get();
  if (!r) r = dynamic_cast<eng::RectTransform*>(&transform());
  if (!r) return;
  v = r->get_world_corners();
  width = v[2].x - v[0].x;
  float h = v[1].y - v[0].y;
  rect = {v[0].x - kMargin, v[0].y - kMargin, width + 2 * kMargin, h + 2 * kMargin};
  // The stick is square.
  center = {v[0].x + width / 2, v[0].y + width / 2};
}

void TouchStick::awake() { GCtrl = scene().find_object_of_type<FlightRecord>(true); }

void TouchStick::start() { Measure(); }

void TouchStick::Track(const std::vector<eng::Touch>& touches) {
  bool steering = false;
  for (i = 0; i < static_cast<int>(touches.size()); ++i) {
    eng::Vec2 p = touches[static_cast<size_t>(i)].position;
    if (!rect.contains(p) || width <= 0) continue;
    // The limit is reached at 0.41 / 1.1, about 0.37 of the width from the centre; a touch on the
    // edge gives 0.55 and is clamped.
    eng::Vec2 d = (p - center) * (1.1f / width);
    joystick = {eng::mathf::clamp(d.x, -kLimit, kLimit), eng::mathf::clamp(d.y, -kLimit, kLimit)};
    steering = true;
    break;
  }
  if (!steering) joystick *= 0.9f;
  if (eng::RectTransform* knob = nub.get()) {
    eng::Vec3 lp = knob->local_position();
    // 0.91 is about 1 / 1.1, which undoes the scaling in Track, so the knob stays under the finger
    // until the clamp holds it.
    knob->set_local_position({0.91f * width * joystick.x, 0.91f * width * joystick.y, lp.z});
  }
}

void TouchStick::update() {
  Track(eng::input().touches());
  if (FlightRecord* record = GCtrl.get()) record->touchStick = joystick;
}
