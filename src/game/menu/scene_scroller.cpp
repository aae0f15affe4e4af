/*
 * Turns flicks into page changes, one page for each flick, and eases the scroller towards the
 * chosen page.
 */
#include "game/menu/scene_scroller.h"

#include <algorithm>
#include <cmath>

void SceneScroller::SnapTo(int mapID) { page_ = std::clamp(mapID, 0, kPages - 1); }

bool SceneScroller::Update(float& position, float velocityX, float frameTime) {
  if (dragScene || position < 0 || position > 1) return false;
  bool turned = false;
  if (dragState == 1) {
    if (std::fabs(velocityX) < kFlickSpeed) dragState = 0;
  } else if (page_ < kPages - 1 && velocityX < -kFlickSpeed) {
    page_ += 1;
    turned = true;
  } else if (page_ > 0 && velocityX > kFlickSpeed) {
    page_ -= 1;
    turned = true;
  }
  if (turned) dragState = 1;
  // At 60 frames a second each step covers 8/60 of the gap, about 13%.
  position += frameTime * kSettleRate * (dragSnap() - position);
  return turned;
}
