#pragma once
// DesktopPanel: what a desktop player sees instead of the touch controls, a presenter over the
// flight record, the player's aircraft and the input. Once per rendered frame, while the flight
// panel keeps its touch controls hidden, it shows a small status strip (throttle, gear, the
// secondary weapon with its ammunition and reload ring); while the mouse flies it shows the
// mouse stick's travel and where the stick is; and it writes the player's own keys into the
// pause panel's key list, which takes the place of the calibration there. The gear's words come
// from the flight's texts in the chosen language.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/input/bindings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/record/flight_record.h"

class FlightPanel;

class DesktopPanel : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found when created
  eng::Ref<FlightPanel> flightPanel;     // decides whether the touch controls show
  eng::Ref<eng::GameObject> desk;        // the status strip
  eng::Ref<eng::Transform> throttleFill;  // x scale = throttle
  eng::Ref<eng::Text> throttleText;
  eng::Ref<eng::Text> gearText;
  std::vector<std::string> gearWords{"UP", "DOWN", "MOVING"};  // by gear up, down, moving
  eng::Ref<eng::Image> weaponIcon;       // the flight panel's icon of the selected weapon
  eng::Ref<eng::Image> weaponReload;     // its reload ring
  eng::Ref<eng::Text> weaponAmmo;
  eng::Ref<eng::GameObject> mouseStick;  // the stick's travel, a ring in the middle
  eng::Ref<eng::Transform> mouseDot;     // where the stick is
  eng::Ref<eng::Text> keys;              // the pause panel's key list; {Action} and {Axis+} / {Axis-} are filled in

  void update() override;
  static void declare_fields(eng::Fields<DesktopPanel>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  void ShowStatus(const Airplane& me);
  void ShowMouseStick();
};

// The gear's words (up, down, moving) from the flight's static lines (MissionStaticLine);
// a word whose line the language lacks stays as it is.
void TakeGearWords(std::vector<std::string>& words, const std::vector<std::string>& staticLines);

// The text with every {Action} replaced by the first key of that named button, and {Axis+} /
// {Axis-} by the first key that pushes that named axis up or down; a name nothing is bound to
// reads "-". Other text is left as it is.
std::string FillKeyNames(std::string_view text, const eng::Bindings& bindings);
