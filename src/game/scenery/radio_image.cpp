/*
 * A step counter that wraps round picks the sprite, and each fixed step hands that sprite to the
 * image beside it.
 */
#include "game/scenery/radio_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace {
constexpr float kStepsPerCycle = 30;   // fixed steps per unit of cycle
constexpr float kStepsPerFrame = 7.5f; // a quarter of that: four frames per cycle
}  // namespace

void RadioImage::declare_fields(eng::Fields<RadioImage>& f) {
  f.add("ui_icon", &RadioImage::ui_icon);
  f.add("cycle", &RadioImage::cycle).range(0.01f, 100).doc("one cycle of the frames is cycle x 30 fixed steps");
}

int RadioImage::Frame() const {
  if (ui_icon.empty()) return 0;
  // With cycle 1, counts 0 to 7 show frame 0, 8 to 14 frame 1, 15 to 22 frame 2 and 23 to 29 frame
  // 3. With fewer sprites the last one is held.
  int frame = static_cast<int>(std::trunc(static_cast<float>(radioCount) / (cycle * kStepsPerFrame)));
  return std::clamp(frame, 0, static_cast<int>(ui_icon.size()) - 1);
}

void RadioImage::fixed_update() {
  // With cycle 1 the count runs from 0 to 29 and then returns to 0, which makes 30 steps.
  if (cycle * kStepsPerCycle > static_cast<float>(radioCount + 1)) ++radioCount;
  else radioCount = 0;
  if (auto* image = get_component<eng::Image>(); image && !ui_icon.empty()) image->sprite = ui_icon[static_cast<size_t>(Frame())];
}
