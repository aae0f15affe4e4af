#pragma once
// FlightPanel: the on-screen controls of a flight, a presenter over the flight record and the
// player's aircraft. Once per rendered frame it shows what the flight left in the record (the
// secondary-weapon button, its icon, ammunition label and reload ring, the gun button, the gear
// icon) and the throttle slider's position; the slider's moves and the stick's deflection go
// into the record's panel inputs, which the player's control reads. Its buttons call the
// controller's operations through HudButton. With the on-screen stick chosen (control mode 1)
// it moves the throttle, the gun and the gear to the right-hand side.
//
// On a desktop the keys, the pad or the mouse fly, and the touch controls (throttle, gear,
// gun, release, weapon switch, stick) stay hidden until the player touches the screen or has
// chosen the touch layout ("TouchLayout", game/platform/desktop_settings.h); the pause panel's
// calibration is there only for tilt steering.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/record/flight_record.h"

class TouchStick;

class FlightPanel : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found when created
  eng::Ref<TouchStick> ui_touchStick;
  eng::Ref<eng::Slider> ui_throttle;
  eng::Ref<eng::Button> ui_gun;
  eng::Ref<eng::Button> ui_bomb;
  eng::Ref<eng::Image> ui_circle;           // reload ring
  std::vector<eng::SpritePtr> ui_icon;      // secondary-weapon icons by sec_weapon 0..4
  eng::Ref<eng::Text> ui_weapon;            // ammunition label
  eng::Ref<eng::Image> ui_gear;
  std::vector<eng::SpritePtr> ui_gearIcon;  // 0 gear up, 1 gear down
  eng::Ref<eng::GameObject> ui_switch;      // the weapon switch button
  eng::Ref<eng::GameObject> panelCalib;     // the pause panel's calibration, for tilt only

  // The layout for the on-screen stick: the stick takes the left thumb.
  void TouchInit();
  // The record's panel state onto the widgets.
  void ShowState();
  // The touch controls are shown: always on phones and tablets; on a desktop once the screen
  // has been touched in this flight, or with the touch layout chosen.
  bool TouchLayout() const;

  void update() override;
  static void declare_fields(eng::Fields<FlightPanel>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  bool touchChosen_ = false;  // "TouchLayout" 1, read at the start
  bool touched_ = false;      // a finger has been on the screen in this flight
  bool bombMade_ = true;      // the release and gun buttons' shown state in the panel as made
  bool gunMade_ = true;
};
