/*
 * Drives one hint image from a sine wave of real time, with the rest position from start as the
 * centre of the slide.
 */
#include "game/mission/hud/finger_move.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/image.h"

void FingerMove::declare_fields(eng::Fields<FingerMove>& f) {
  f.add("isRotate", &FingerMove::isRotate);
  f.add("isBlink", &FingerMove::isBlink);
  f.add("moveDir", &FingerMove::moveDir);
  f.add("freq", &FingerMove::freq).units("1/s");
  f.add("mag", &FingerMove::mag);
  f.add("phase", &FingerMove::phase);
}

// Each slide offset is added to this fixed position, not to the current one, so the offsets do not
// build up from frame to frame.
void FingerMove::start() { orgPos = transform().local_position(); }

void FingerMove::update() {
  // Hints run on real time, so they keep moving while the flight is paused.
  float t = static_cast<float>(scene().time().unscaled_time);
  float s = std::sin((freq * t + phase) * 6.28f);
  // Rotation wins when both flags are set; sliding is what remains when neither is.
  if (isRotate) {
    eng::Vec3 e = transform().local_euler_angles();
    e.z = mag * s;
    transform().set_local_euler_angles(e);
  } else if (isBlink) {
    // The alpha does not fall below 0.1, so the hint never vanishes entirely; mag plays no part
    // here.
    if (auto* image = get_component<eng::Image>()) image->color.a = 0.5f * s + 0.6f;
  } else {
    transform().set_local_position(orgPos + moveDir * (mag * s));
  }
}
