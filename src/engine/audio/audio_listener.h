#pragma once
// The ears of the scene, on the camera's object. One listener is active: the one enabled last
// (a second camera taking over simply enables its own). Without any, the listener sits at the
// origin looking along +z.
#include "engine/core/component.h"

namespace eng {

class AudioListener final : public Component {
 public:
  AudioListener() = default;
  ~AudioListener() override;

 protected:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace eng
