#pragma once
// A small screen that shows what the interface layer does: panels, markup in Latin and CJK,
// a button that counts its clicks, a slider driving a radial fill, tabs, a scroll list and a
// few head-up display markers. The sample scene and the interface's visual check show it.
#include "engine/core/scene.h"

namespace eng {

class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;

struct SampleCanvas {
  GameObject* root = nullptr;
  Button* button = nullptr;
  Text* status = nullptr;   // counts the button's clicks
  Slider* slider = nullptr; // drives ring and percent
  Image* ring = nullptr;
  Text* percent = nullptr;
  ScrollRect* list = nullptr;
  Toggle* tabs[2] = {nullptr, nullptr};
};

SampleCanvas build_sample_canvas(Scene& scene);

}  // namespace eng
