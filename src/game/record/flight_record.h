#pragma once
// FlightRecord: the state of a flight that everything in it reads and reports to, without any
// picture. Aircraft, pilots, weapons, targets and the camera hold a reference to it (`GCtrl`)
// and read the flight's state (the launch values with isReplay, gameState, frame_i, the running
// objective, bossState, the player's aircraft, the camera's state); they report back through it
// (kills, distance, leaving the mission area) and leave requests for the flight's panels in it
// (the bomb-impact mark, the weapon button and its reload ring, the gear icon, the enemy's
// health bar, the bullet holes). The panels are presenters: they read the record and the
// aircraft once per frame and turn the player's presses into requests on the aircraft or into
// the panel inputs below.
//
// The mission controller (GameControl) is a FlightRecord and runs the flight on it. A record on
// its own (a test range, the hangar) only counts frame_i.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "game/record/aircraft_ref.h"
#include "game/record/camera_state.h"
#include "game/record/launch_params.h"
#include "game/record/objective.h"

// The flight's state (`gameState`).
namespace GameState {
inline constexpr int SettingUp = 1;
inline constexpr int Flying = 2;
inline constexpr int Accomplished = 3;
inline constexpr int Over = 4;  // failed, or the survival run ended
inline constexpr int Paused = 10;
}  // namespace GameState

// What the flight panel's secondary-weapon button shows. Each value is left as content has it
// until the flight first sets it.
struct WeaponButtonState {
  std::optional<int> icon;           // index into the panel's icons (by SecWeapon 0..4)
  std::optional<std::string> ammo;   // the ammunition label
  std::optional<bool> shown;         // the release button
  std::optional<bool> gunShown;      // the gun button
  std::optional<bool> ready;         // the release button takes presses (not reloading)
  std::optional<bool> reloading;     // the reload ring shows
  std::optional<float> reloadFill;   // the ring's fill, 1 just released .. 0 ready
};

class FlightRecord : public eng::Behaviour {
 public:
  static constexpr size_t kBulletHoles = 6;

  // ---- the flight's state, kept by the controller ----
  LaunchParams launch;                // what the flight was launched with (mode, mission, plane, settings, replay)
  int gameState = GameState::Flying;  // set-up holds SettingUp until the flight starts
  int64_t frame_i = 0;                // fixed steps of this flight
  int obj_index = 0;
  std::vector<Objective> objectives;  // the mission's list
  int bossState = 0;                  // 1 during the respawn phase
  AircraftRef player;
  eng::Ref<CameraState> GameCam;
  std::filesystem::path replayFile;   // the data folder's "Replay.dat"; empty: replays are not kept

  // ---- what the flight reports ----
  int planeKills = 0;
  double distance = 0;  // summed per fixed step by the player's aircraft (30000 to the km)

  // ---- requests to the flight's panels ----
  std::optional<bool> markShown;         // the bomb-impact mark
  std::optional<float> enemyHealth;      // the enemy health bar's fill
  std::array<float, kBulletHoles> bulletHoles{};  // each bullet-hole overlay's opacity
  std::optional<int> gearIcon;           // 0 gear up, 1 gear down
  std::optional<bool> crossShown;        // the gun cross (the player's camera views)
  WeaponButtonState weaponButton;
  int objectiveStarts = 0;               // objectives started so far: the markers follow each start

  // ---- what the flight panel's controls say (phones and tablets) ----
  std::optional<eng::Vec2> touchStick;   // the on-screen stick, each axis in [-0.41, 0.41]
  std::optional<float> throttleSlider;   // the throttle slider, 0..1

  // The objective running now, or null when obj_index is outside the list.
  Objective* CurrentObjective();
  const Objective* CurrentObjective() const;

  // ---- reports and requests from the flight ----
  // The player's aircraft left the mission area (the controller fails the flight).
  virtual void MissionFailOut() {}
  // The camera key: the next of the player's views (the controller cycles them).
  virtual void UICamera() {}
  // A hit on the player's aircraft shows bullet hole `index` at full opacity.
  void InitBH(int index);
  // Every fixed step the holes fade by 0.01.
  void UpdateBH();

  // A record without a controller counts the flight's steps.
  void fixed_update() override { frame_i += 1; }
  // The record steps after every aircraft, gun and projectile: the mission's tests see each
  // step's results, and the first 90 hands-off steps of the player's control are 90.
  int execution_order() const override { return 1000; }

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    f.add("gameState", &FlightRecord::gameState);
    f.add("objectives", &FlightRecord::objectives);
    f.add("GameCam", &FlightRecord::GameCam);
    f.add("gameMode", &FlightRecord::launch, &LaunchParams::gameMode);
    f.add("missionID", &FlightRecord::launch, &LaunchParams::missionID);
    f.add("mapID", &FlightRecord::launch, &LaunchParams::mapID);
    f.add("skyID", &FlightRecord::launch, &LaunchParams::skyID);
    f.add("playerID", &FlightRecord::launch, &LaunchParams::playerID);
    f.add("playerSpec", &FlightRecord::launch, &LaunchParams::playerSpec);
    f.add("controlMode", &FlightRecord::launch, &LaunchParams::controlMode).range(0, 1);
    f.add("invertY", &FlightRecord::launch, &LaunchParams::invertY).range(0, 1);
    f.add("calibrate", &FlightRecord::launch, &LaunchParams::calibrate);
    f.add("volume_music", &FlightRecord::launch, &LaunchParams::volume_music).range(0, 1);
    f.add("IGM", &FlightRecord::launch, &LaunchParams::IGM).range(0, 1);
    f.add("RPM", &FlightRecord::launch, &LaunchParams::RPM).range(0, 1);
  }
};
