#pragma once
// TouchStick: the on-screen stick of the phone controls. The first touch (in the engine's touch
// order) inside the stick's rectangle enlarged by 60 pixels on every side steers; without one the
// stick springs back. Its output reaches +-0.41 per axis, which the player's response curve and
// gain turn into a little more than the flight model's limit of 0.5. Each frame the deflection
// goes into the flight record's panel input, where the player's control reads it.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/input/touch.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/record/flight_record.h"

class TouchStick : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;      // the flight's record, found when created
  eng::Vec2 joystick;                // output, each component in [-0.41, 0.41]
  eng::Ref<eng::RectTransform> nub;  // the knob, moved to show the deflection
  eng::Ref<eng::Text> textDebug;     // not used
  eng::Ref<eng::RectTransform> rt;   // the stick's own rectangle
  eng::Rect rect;                    // the touch area, window pixels
  int i = 0;
  std::array<eng::Vec3, 4> v;        // corners: lower left, upper left, upper right, lower right
  eng::Vec2 center;
  float width = 0;

  // Reads the stick's corners and sets the touch area (done at first activation).
  void Measure();
  // One frame with these touches.
  void Track(const std::vector<eng::Touch>& touches);

  void update() override;
  static void declare_fields(eng::Fields<TouchStick>& f);

 protected:
  void awake() override;
  void start() override;
};
