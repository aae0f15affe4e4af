#pragma once
// GameControl: the single controller of the "Mission" scene and the hub of a flight. When the
// scene is created it reads the launch keys, loads the mission definition, applies the sky,
// spawns the player's aircraft and starts objective 0; every fixed step it runs the objective
// loop (labels, message timer, failure tests, completion tests, frame_i); every frame it runs
// the fade and the screenshot and pause keys; at the end of a flight it pays the rewards,
// stores the statistics and offers the leave buttons.
//
// It is the flight's record (FlightRecord): aircraft, targets, weapons and the camera read the
// flight's state there and report to it, without seeing the controller or any of its panels.
// The head-up display and the flight panel (mission/hud/) are presenters over the record; the
// controller keeps the mission's own panels (messages, labels, results, pause, dialogs, fade).
//
// Where the bodies live: set-up in game_control_setup.cpp and objective_init.cpp, the loop in
// progress_loop.cpp, the endings in mission_end.cpp and leave_buttons.cpp, the fuel clock and
// dialog in fuel_dialog.cpp, achievements in achievements.cpp, the flight panel's buttons in
// panel_requests.cpp, pausing in pause.cpp.
//
// A controller in a scene without any mission source (no mapStrings and not isTest: a test
// range, the hangar) sets nothing up; it only counts frame_i and answers the aircraft's calls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/fields.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission/map_strings.h"
#include "game/mission/survival_table.h"
#include "game/platform/bridge_listener.h"
#include "game/record/flight_record.h"
#include "game/text/game_text.h"

class Airplane;
class JSInterface;
class Mission;
class Sky;

class GameControl : public FlightRecord, public BridgeListener {
 public:
  // ---- launch and set-up ----
  std::vector<MAPSTRINGS> mapStrings;       // mission resource names: 0-2 campaigns, 3 free flight, 4 survival, 5 stick variants
  bool isTest = false;                      // the scene already holds its Mission: no resource is loaded
  eng::Ref<JSInterface> jsInterface;        // the host bridge, when one exists
  std::vector<eng::Ref<Sky>> skies;         // sky templates, by sky index
  std::vector<eng::Ref<Airplane>> airplanes;  // aircraft templates, by plane id
  eng::Ref<Mission> mission;                // the loaded definition
  int fuelcost = 0;                         // fuel a retry of this flight costs
  eng::Ref<Sky> sky;                        // the spawned sky
  bool isArcade = true;  // handed to the aircraft the controller creates
  std::vector<SurvivalWave> survivalWaves;
  int wave = 0;          // survival waves cleared
  int waveClamp = 0;     // table row of the current wave

  // ---- the mission's panels ----
  eng::Ref<eng::GameObject> ui_msgbox;
  eng::Ref<eng::Text> ui_msg;
  eng::Ref<eng::Text> ui_msgCine;           // cinematic caption
  eng::Ref<eng::Text> ui_reason;            // failure reason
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
  eng::Ref<eng::Text> textSaveFailed;  // over the end panels while the progress is not stored

  // ---- sound ----
  std::vector<eng::ClipPtr> B;  // flight music pieces
  std::vector<eng::ClipPtr> C;  // end jingles: 0 accomplished, 1 failed
  eng::Ref<eng::AudioSource> BGM;
  eng::Ref<eng::AudioSource> sndDialog;

  // ---- working values ----
  int i = 0;
  int msg_i = 0;  // next radio line of a dialogue objective
  eng::Vec3 dir;        // last reference-to-marker vector of a waypoint or landing objective
  int updatecount = 0;  // screenshot counter
  int resultCount = 0;  // fixed steps until the result box shows
  float gameStartTime = 0;       // fixed-step clock, seconds
  float gameEndTime = 0;         // flight time at the end, seconds
  float objectiveStartTime = 0;  // fixed-step clock, seconds
  GameText gameText;

  // ---- run bookkeeping (not content) ----
  std::string lastFailReason;   // the reason MissionFail was given
  int64_t rewardPaid = 0;       // funds this flight's ending paid (reward + bonus, or the survival reward)
  std::string refusedMission;   // set-up refused: the message naming what is missing (empty when set up)
  bool failedThisStep = false;  // MissionFail ran in the current fixed step (frame_i stays)
  bool replayNotSaved = false;  // the replay button could not write the replay file
  bool mouseFlight = false;     // desktop: the mouse is the stick while flying ("MouseFlight")

  // A scene with a mission source (mapStrings, or its own Mission) whose set-up went through.
  bool RunsMission() const { return (isTest || !mapStrings.empty()) && refusedMission.empty(); }

  // ---- operations, in slot order ----
  void UpdateFade();
  // The player left the mission area: fails the flight with dynamic line 35.
  void MissionFailOut() override;
  // Ends the flight as failed with the reason text: failure or survival result panel, statistics, save.
  void MissionFail(const std::string& msg);
  // The flight panel's buttons (panel_requests.cpp): requests on the player's aircraft and on
  // the record, which the panels show.
  void UICamera() override;
  void UIThrottle(float throttle);
  void UISwitch();
  void UIGunDown();
  void UIGunUp();
  void UIBomb();
  void UIGear();
  void UICalibrate();
  void UIFinish();
  void UIReplay();
  // Writes the player's commands to "Replay.dat" and the flight's launch to "Mission.dat" beside
  // them, marked as one pair. Empty on success, else the reason.
  std::string SaveFlightReplay();
  void UIRetry();
  void DialogButton(int dial);
  // Prepares objective `index`; the progress loop sets obj_index first.
  void ObjInit(int index);
  void PauseGame();
  void ResumeGame();
  void PauseTime();
  void AbortGame();
  std::string DisplayTime(float seconds);
  void ButtonCancel();
  void ButtonRefill();
  void ShowRewardedAd();
  // The host's answers (through the bridge).
  void HandleReward() override;
  void DialogNoFill() override;
  void DialogFill() override;
  void UpdateFuel();
  void UpdateTime();
  void AchievementLeaderboard();

  // ---- pieces of the set-up, the loop and the endings ----
  bool RefuseMission(const std::string& why);  // records why the flight cannot start; false
  void ReadLaunch();                           // the launch keys into the record's launch values
  bool LoadMission();                          // the definition, its script and its lists
  bool ApplySky();
  bool SpawnPlayer();
  // The secondary-weapon button, its icon and label, and the gun button, for the player's choice.
  void ShowWeaponButtons();
  // The impact mark helps only when bombs are armed against something on the ground.
  void ShowBombMark(const Objective* o);
  void LeaveRefusedFlight();                   // back to the menu, or the end of the run
  void LeaveToMenu();                          // "MainMenu" when it exists, else the run ends
  void ShowOpeningLine(const Objective& o);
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
  // Every save of the flight: the record (with `alsoStore`, keys of the same change) through
  // GameData::SaveGame, then the notice shown while it is not stored. False when it was not.
  bool SaveRecord(const std::vector<eng::KeyValueStore::Entry>& alsoStore = {});
  // The lines over the end panels: the progress not stored, the replay not written.
  void ShowSaveNotice();
  // What every way out of a flight does before the next scene: the fade covers the screen, the
  // banner goes, an interstitial may show, the distance is counted and saved, the achievements
  // are reported.
  void LeaveFlight();
  void ReplayKeys();                           // a replay's desktop shortcuts: "Jump" views, "Switch" time
  void PauseKey();                             // "Pause" pauses a flight and resumes a paused one
  void DesktopKeys();                          // "Weapon" switches, "MouseFlight" turns the mouse stick on and off
  void SaveScreenshot();                       // F10: "capture/Screenshot" + five digits + ".png"
  void HideBanner();                           // through the host bridge, when there is one
  void ShowInterstitial();
  void CoverWithFade();                        // the fade overlay shown opaque before a scene load

  // ---- engine hooks ----
  void awake() override;        // the creation steps
  void start() override;        // the start steps
  void fixed_update() override; // the progress loop
  void update() override;       // the frame steps
  static void declare_fields(eng::Fields<GameControl>& f);
};
