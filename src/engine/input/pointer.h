#pragma once
// One finger (or the mouse acting as one) as the interface layer sees it each frame.
// Positions are in window pixels with the origin at the lower left, y up.
#include <cstdint>

#include "engine/math/vec.h"

namespace eng {

struct Pointer {
  int64_t id = 0;          // stable while the finger is down; the mouse is id -1
  Vec2 position;           // window pixels, origin lower left
  Vec2 delta;              // movement since the previous frame
  bool down = false;       // touching / button held
  bool pressed = false;    // went down this frame
  bool released = false;   // went up this frame
};

}  // namespace eng
