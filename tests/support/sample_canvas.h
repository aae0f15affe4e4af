#pragma once
// A small screen that shows what the interface layer does: panels, a mission briefing in markup
// in Latin and CJK, a button that counts its clicks, a slider driving a radial fill, tabs, a
// scroll list of planes and a few head-up display markers. ui_snapshot draws it to a picture.
#include "engine/core/scene.h"

namespace eng {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace sample {

struct SampleCanvas {
  eng::GameObject* root = nullptr;
  eng::Button* button = nullptr;
  eng::Text* status = nullptr;   // counts the button's clicks
  eng::Slider* slider = nullptr; // drives ring and percent
  eng::Image* ring = nullptr;
  eng::Text* percent = nullptr;
  eng::ScrollRect* list = nullptr;
  eng::Toggle* tabs[2] = {nullptr, nullptr};
};

SampleCanvas build_sample_canvas(eng::Scene& scene);

}  // namespace sample
