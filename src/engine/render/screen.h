#pragma once
// The size in pixels of what the cameras draw into: the window's drawable area (which is larger
// than the window on high-density displays). The window sets it every frame; headless runs
// keep a fixed 1280 x 720, so camera projections in tests match a typical desktop window.
namespace eng {

struct ScreenSize {
  int width = 1280;
  int height = 720;
};

ScreenSize screen_size();
void set_screen_size(int width, int height);  // values below 1 are raised to 1

}  // namespace eng
