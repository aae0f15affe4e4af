#pragma once
// GameControl: the hub of the "Mission" scene. Aircraft, targets and weapons keep a reference
// to it (GCtrl), read the flight's state (gameState, player, isReplay, bossState, frame_i) and
// its widgets, and report back (MissionFailOut, InitBH, planeKills, distance).
//
// This is the controller's shared part: the fields that the aircraft, the targets and the guns
// read and write, and the small operations they call. The mission set-up, the objective loop,
// the head-up display and the end of a flight are built on it separately; until they exist
// the operations below do only what is stated on each, and the controller's own fixed step
// just counts frame_i.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/mission/objective.h"
#include "game/text/game_text.h"

class Airplane;
class CameraControl;
class TouchStick;

class GameControl : public eng::Behaviour {
 public:
  eng::Ref<Airplane> player;
  bool isArcade = true;  // handed to the aircraft the controller creates
  int controlMode = 0;   // 0 tilt, 1 on-screen stick
  int invertY = 0;
  eng::Vec2 calibrate{-0.7071f, -0.7071f};
  int gameState = 2;     // 1 set-up, 2 flying, 3 accomplished, 4 over, 10 paused (set-up sets 1 then 2)
  int obj_index = 0;
  std::vector<Objective> objectives;
  int bossState = 0;     // 1 during the respawn phase
  eng::Ref<CameraControl> GameCam;
  eng::Ref<eng::Image> GUI_cross;
  eng::Ref<eng::GameObject> mark;  // bomb-impact mark
  eng::Ref<TouchStick> ui_touchStick;
  eng::Ref<eng::Slider> ui_throttle;
  eng::Ref<eng::Button> ui_bomb;
  eng::Ref<eng::Image> ui_circle;  // reload ring
  eng::Ref<eng::Text> ui_weapon;   // ammunition label
  eng::Ref<eng::Image> ui_gear;
  std::vector<eng::SpritePtr> ui_gearIcon;  // 0 gear up, 1 gear down
  eng::Ref<eng::Transform> ui_eblood;       // enemy health bar (x scale)
  std::vector<eng::Ref<eng::Image>> ui_BH;  // bullet-hole overlays
  int isReplay = 0;
  int64_t frame_i = 0;   // fixed steps of this flight
  int planeKills = 0;
  double distance = 0;
  GameText gameText;
  std::string lastFailReason;  // the reason MissionFail was given, until the failure panel shows it

  // The objective running now, or null when obj_index is outside the list.
  Objective* CurrentObjective();

  // The player left the mission area: fails the flight with dynamic line 35.
  void MissionFailOut();
  // Ends the flight as failed: gameState 4 (the failure panel and the statistics come with the
  // end-of-flight screens).
  void MissionFail(const std::string& msg);
  // Next camera view: chase and cockpit in a live flight, also the action and orbit views in a
  // replay; the gun cross shows in the cockpit view and in the chase view of a live flight.
  void UICamera();
  // Freezes (gameState 2 -> 10) or unfreezes (10 -> 2) time and sound without any panel.
  void PauseTime();
  // Shows bullet-hole overlay `index` at full opacity.
  void InitBH(int index);

  void fixed_update() override;
  // The controller steps after every aircraft, gun and projectile: its objective tests see the
  // step's results, and the first 90 hands-off steps of the player's control are 90.
  int execution_order() const override { return 1000; }
  static void declare_fields(eng::Fields<GameControl>& f);
};
