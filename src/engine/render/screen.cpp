/*
 * Holds one process-wide size, never below 1 x 1, so aspect ratios never divide by zero.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace eng {
namespace {
ScreenSize g_screen;
}

ScreenSize screen_size() { return g_screen; }

void set_screen_size(int width, int height) {
  g_screen.width = std::max(width, 1);
  g_screen.height = std::max(height, 1);
}

}  // namespace eng
