#pragma once
// GameControl: the single controller of the "Mission" scene and the hub of a flight. When the
// scene is created it reads the launch keys, loads the mission definition, applies the sky,
// spawns the player's aircraft and starts objective 0; every fixed step it runs the objective
// loop (labels, message timer, failure tests, completion tests, frame_i); every frame it runs
// the fade, the head-up display and the pause key; at the end of a flight it pays the rewards,
// stores the statistics and offers the leave buttons.
//
// Aircraft, targets and weapons keep a reference to it (GCtrl), read the flight's state
// (gameState, player, isReplay, bossState, frame_i) and its widgets, and report back
// (MissionFailOut, InitBH, planeKills, distance).
//
// Where the bodies live: set-up in game_control_setup.cpp and objective_init.cpp, the loop in
// progress_loop.cpp, the endings in mission_end.cpp and leave_buttons.cpp, the fuel clock and
// dialog in fuel_dialog.cpp, achievements in achievements.cpp; the head-up display and the
// flight panel in mission/hud/.
//
// A controller in a scene without any mission source (no mapStrings and not isTest: a test
// range, the hangar) sets nothing up; it only counts frame_i and answers the aircraft's calls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/mission/map_strings.h"
#include "game/mission/objective.h"
#include "game/mission/survival_table.h"
#include "game/text/game_text.h"

// The flight's state (`GameControl::gameState`).
namespace GameState {
inline constexpr int SettingUp = 1;
inline constexpr int Flying = 2;
inline constexpr int Accomplished = 3;
inline constexpr int Over = 4;  // failed, or the survival run ended
inline constexpr int Paused = 10;
}  // namespace GameState

class Airplane;
class CameraControl;
class JSInterface;
class Mission;
class Sky;
class TouchStick;

class GameControl : public eng::Behaviour {
 public:
  // ---- launch and set-up ----
  std::vector<MAPSTRINGS> mapStrings;       // mission resource names: 0-2 campaigns, 3 free flight, 4 survival, 5 stick variants
  bool isTest = false;                      // the scene already holds its Mission: no resource is loaded
  eng::Ref<JSInterface> jsInterface;        // the host bridge, when one exists
  std::vector<eng::Ref<Sky>> skies;         // sky templates, by sky index
  std::vector<eng::Ref<Airplane>> airplanes;  // aircraft templates, by plane id
  eng::Ref<Mission> mission;                // the loaded definition
  std::array<int, 3> missionID{0, 0, 0};    // selected mission per campaign
  int fuelcost = 0;                         // fuel a retry of this flight costs
  eng::Ref<Sky> sky;                        // the spawned sky
  int gameMode = 0;                         // 0-9 campaign, 10 survival, 20 free flight
  int mapID = 0;
  int skyID = 0;
  int playerID = 0;
  eng::Ref<Airplane> player;
  std::array<float, 4> playerSpec{0, 0, 0, 0};  // engine power, agility, durability, firepower
  bool isArcade = true;  // handed to the aircraft the controller creates
  int controlMode = 0;   // 0 tilt, 1 on-screen stick
  int invertY = 0;
  eng::Vec2 calibrate{-0.7071f, -0.7071f};
  int gameState = GameState::Flying;  // set-up holds SettingUp until the flight starts
  int obj_index = 0;
  std::vector<Objective> objectives;  // the mission's list
  int bossState = 0;     // 1 during the respawn phase
  std::vector<SurvivalWave> survivalWaves;
  int wave = 0;          // survival waves cleared
  int waveClamp = 0;     // table row of the current wave
  eng::Ref<CameraControl> GameCam;

  // ---- flight panel and head-up display widgets ----
  eng::Ref<eng::Image> GUI_cross;
  eng::Ref<eng::GameObject> mark;  // bomb-impact mark
  eng::Ref<TouchStick> ui_touchStick;
  eng::Ref<eng::Slider> ui_throttle;
  eng::Ref<eng::Button> ui_gun;
  eng::Ref<eng::Button> ui_bomb;
  eng::Ref<eng::Image> ui_circle;           // reload ring
  std::vector<eng::SpritePtr> ui_icon;      // secondary-weapon icons by sec_weapon 0..4
  eng::Ref<eng::Text> ui_speed;
  eng::Ref<eng::Text> ui_alt;
  eng::Ref<eng::Text> ui_weapon;            // ammunition label
  eng::Ref<eng::Image> ui_gear;
  std::vector<eng::SpritePtr> ui_gearIcon;  // 0 gear up, 1 gear down
  eng::Ref<eng::Transform> ui_blood;        // player's health bar (x scale)
  eng::Ref<eng::Transform> ui_eblood;       // enemy health bar (x scale)
  eng::Ref<eng::GameObject> ui_stall;
  eng::Ref<eng::GameObject> ui_msgbox;
  eng::Ref<eng::Text> ui_msg;
  eng::Ref<eng::Text> ui_msgCine;           // cinematic caption
  eng::Ref<eng::Text> ui_reason;            // failure reason
  std::vector<eng::Ref<eng::Image>> ui_BH;  // bullet-hole overlays
  eng::Ref<eng::GameObject> ui_letterH;     // letterbox bars
  eng::Ref<eng::GameObject> ui_letterL;
  eng::Ref<eng::GameObject> ui_result;      // result box, shown 90 steps after the end
  std::array<eng::Ref<eng::Text>, 4> textInfo;  // [0] and [2] labels, [1] and [3] values
  eng::Ref<eng::Text> textObjective;
  eng::Ref<eng::Text> textMissionTime;
  eng::Ref<eng::Text> textDistance;
  eng::Ref<eng::Text> textBonus;
  eng::Ref<eng::Text> textReward;
  eng::Ref<eng::Text> textSuvivalTime;
  eng::Ref<eng::Text> textSuvivalWaves;
  eng::Ref<eng::Text> textSuvivalKills;
  eng::Ref<eng::Text> textSuvivalReward;
  int frameCount = 0;    // rendered frames modulo 60
  int msgCountdown = 0;  // message timer: fixed steps left, 0 idle
  int msgCountUp = 0;    // fixed steps since the timer started (1 at the start)
  std::vector<eng::Ref<eng::GameObject>> targets;  // marked objects of the running objective
  eng::Ref<eng::GameObject> hud_target_pb;         // screen marker template
  std::vector<eng::Ref<eng::GameObject>> hud_targets;
  std::vector<eng::SpritePtr> hud_sprites;         // 0 arrow, 1 near, 2 far, 3 far waypoint
  eng::Ref<eng::GameObject> radar;
  eng::Ref<eng::GameObject> radar_target_pb;       // radar blip template
  std::vector<eng::Ref<eng::GameObject>> radar_targets;
  std::vector<eng::SpritePtr> radar_sprites;       // 0 waypoint, 1 landing, 2 aircraft, 3 ship, 4 point target
  eng::Ref<eng::GameObject> canvasControl;         // the flight panel
  eng::Ref<eng::GameObject> canvasReplay;
  eng::Ref<eng::GameObject> canvasResult;
  eng::Ref<eng::GameObject> canvasDead;
  eng::Ref<eng::GameObject> canvasSurvival;
  eng::Ref<eng::Text> textFail;                    // failure heading
  eng::Ref<eng::GameObject> canvasPause;
  eng::Ref<eng::GameObject> panelCalib;
  eng::Ref<eng::GameObject> panelTop;              // currencies and fuel
  eng::Ref<eng::Image> fadeImage;                  // full-screen overlay
  int fadeDir = 0;    // -1 fade in, 0 idle, 1 fade out
  int fadeCount = 0;  // overlay level 0..60
  eng::Ref<eng::GameObject> dialog;
  eng::Ref<eng::Text> dialogTitle;
  eng::Ref<eng::Text> dialogDesc;
  eng::Ref<eng::Text> textDebug;  // not used
  eng::Ref<eng::Text> textTime;   // time to the next fuel unit
  eng::Ref<eng::Text> textFuelDial;
  eng::Ref<eng::GameObject> buttonDialFuel;      // refill and video buttons
  eng::Ref<eng::GameObject> buttonDialFuelFull;  // shown when the tank is full
  eng::Ref<eng::GameObject> buttonDialOK;

  // ---- sound ----
  float volume_music = 1;
  int IGM = 0;  // music in live flights
  int RPM = 1;  // music in replays
  std::vector<eng::ClipPtr> B;  // flight music pieces
  std::vector<eng::ClipPtr> C;  // end jingles: 0 accomplished, 1 failed
  eng::Ref<eng::AudioSource> BGM;
  eng::Ref<eng::AudioSource> sndDialog;

  // ---- working values ----
  int i = 0;
  int msg_i = 0;  // next radio line of a dialogue objective
  eng::Vec3 viewPos;
  eng::Vec3 viewPosLead;
  float targetDist = 0;
  float leadTime = 0;
  eng::Vec3 leadPos;
  eng::Vec3 localPos;
  float localEZ = 0;
  bool gunLock = false;
  eng::Quat lockRotation;
  eng::Vec3 dir;        // last reference-to-marker vector of a waypoint or landing objective
  int updatecount = 0;  // screenshot counter
  int resultCount = 0;  // fixed steps until the result box shows
  int isReplay = 0;
  int64_t frame_i = 0;  // fixed steps of this flight
  float gameStartTime = 0;       // fixed-step clock, seconds
  float gameEndTime = 0;         // flight time at the end, seconds
  float objectiveStartTime = 0;  // fixed-step clock, seconds
  int planeKills = 0;
  double distance = 0;  // summed per fixed step by the player's aircraft
  GameText gameText;

  // ---- run bookkeeping (not content) ----
  std::string lastFailReason;   // the reason MissionFail was given
  int64_t rewardPaid = 0;       // funds this flight's ending paid (reward + bonus, or the survival reward)
  std::string refusedMission;   // set-up refused: the message naming what is missing (empty when set up)
  bool failedThisStep = false;  // MissionFail ran in the current fixed step (frame_i stays)

  // A scene with a mission source (mapStrings, or its own Mission) whose set-up went through.
  bool RunsMission() const { return (isTest || !mapStrings.empty()) && refusedMission.empty(); }

  // ---- operations, in slot order ----
  void TouchInit();                      // hud/
  void UpdateFade();
  void UpdateLock();                     // hud/
  // The player left the mission area: fails the flight with dynamic line 35.
  void MissionFailOut();
  // Ends the flight as failed with the reason text: failure or survival result panel, statistics, save.
  void MissionFail(const std::string& msg);
  void UICamera();                       // hud/
  void UIThrottle(float throttle);       // hud/
  void UISwitch();                       // hud/
  void UIGunDown();                      // hud/
  void UIGunUp();                        // hud/
  void UIBomb();                         // hud/
  void UIGear();                         // hud/
  void UICalibrate();                    // hud/
  void UIFinish();
  void UIReplay();
  void UIRetry();
  void DialogButton(int dial);
  void InitHUD();                        // hud/
  // Prepares objective `index`; the progress loop sets obj_index first.
  void ObjInit(int index);
  void UpdateRadar(eng::GameObject* radarObj, eng::GameObject* target);  // hud/
  void UpdateHUD(eng::GameObject* hudObj, eng::GameObject* target);      // hud/
  void InitBH(int index);                // hud/
  void UpdateBH();                       // hud/
  void PauseGame();                      // hud/
  void ResumeGame();                     // hud/
  void PauseTime();                      // hud/
  void AbortGame();
  std::string DisplayTime(float seconds);  // hud/
  void ButtonCancel();
  void ButtonRefill();
  void ShowRewardedAd();
  void HandleReward();
  void DialogNoFill();
  void DialogFill();
  void UpdateFuel();
  void UpdateTime();
  void AchievementLeaderboard();

  // ---- pieces of the set-up, the loop and the endings ----
  bool RefuseMission(const std::string& why);  // records why the flight cannot start; false
  void ReadLaunch();                           // the launch keys into the fields
  bool LoadMission();                          // the definition, its script and its lists
  bool ApplySky();
  bool SpawnPlayer();
  void ShowWeaponButtons();                    // the secondary-weapon button, its label, the gun button
  void LeaveRefusedFlight();                   // back to the menu, or the end of the run
  void LeaveToMenu();                          // "MainMenu" when it exists, else the run ends
  void ShowOpeningLine(const Objective& o);
  void UpdateBombMark(const Objective* o);     // the bomb-impact mark for a ground target and bombs
  void ShowEnemies(std::vector<eng::Ref<eng::GameObject>>& list, bool onlyHidden);
  void Accomplished();                         // the ending of an objective of type 101
  void EndOfFlightAnchor();                    // the player's last waypoint becomes the end-of-flight orbit
  void PlayJingle(size_t index);
  void FixedStepLabels(const Objective& o);
  void RunMessageTimer();
  bool RunFailureTests(Objective& o);          // true when the flight failed this step
  void RunCompletionTest(Objective& o);
  void Advance();                              // obj_index += 1, then ObjInit
  void SpawnWave(Objective& o);                // survival: the wave's aircraft, hidden
  void RunSurvivalIntro(Objective& o);
  void RunSurvivalFight(Objective& o);
  void AddFlightDistance();                    // the leave buttons' distance and save steps
  void SaveScreenshot();                       // F10: "capture/Screenshot" + five digits + ".png"
  void HideBanner();                           // through the host bridge, when there is one
  void ShowInterstitial();
  void CoverWithFade();                        // the fade overlay shown opaque before a scene load

  // ---- pieces of the frame and step ----
  // The objective running now, or null when obj_index is outside the list.
  Objective* CurrentObjective();
  // Frame step 4: every marker and blip follows its target; the radar turns heading-up.
  void UpdateMarkers();                  // hud/
  // Frame step 6: the gun cross follows the nose.
  void UpdateGunCross();                 // hud/

  // ---- engine hooks ----
  void awake() override;        // the creation steps
  void start() override;        // the start steps
  void fixed_update() override; // the progress loop
  void update() override;       // the frame steps
  void on_gui() override;       // read-outs and stall warning (hud/)
  // The controller steps after every aircraft, gun and projectile: its objective tests see the
  // step's results, and the first 90 hands-off steps of the player's control are 90.
  int execution_order() const override { return 1000; }
  static void declare_fields(eng::Fields<GameControl>& f);
};
