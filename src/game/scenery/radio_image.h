#pragma once
// RadioImage: the radio icon beside the flight's messages, animated in four frames: its counter
// runs up over `cycle` x 30 fixed steps and starts again, and the image shows sprite
// trunc(radioCount / (cycle x 7.5)) of `ui_icon`.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/sprite.h"

class RadioImage : public eng::Behaviour {
 public:
  std::vector<eng::SpritePtr> ui_icon;  // the frames
  float cycle = 1;                      // seconds of one cycle of the four frames
  int radioCount = 0;

  // The frame shown for the current count (clamped to the frames there are).
  int Frame() const;

  void fixed_update() override;
  static void declare_fields(eng::Fields<RadioImage>& f);
};
