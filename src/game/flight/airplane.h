#pragma once
// Airplane: the one aircraft class. It flies the player's aircraft, every computer-flown
// aircraft and the hangar's display aircraft; the role flags `isAI` and `isMenu` (neither: the
// player) decide which control source drives it. Each fixed step the control source writes the
// command record `control` (throttle, joystick, gunOn, bombdrop, gearMove, sec_weapon; see
// plane_control.h) and the step turns it, with the aircraft's motion, into one velocity change
// in its own axes and one torque for the physics engine; it also runs the gear, guns, secondary
// weapons, seaplane floats, the arrestor hook and ditching. It derives from Target, so it has
// hit points, hit resolution and kill credit. What it looks and sounds like (control surfaces,
// trails, shadow, muzzle flashes, engine, guns, gear motor) is its AirplaneView's (scenery/),
// which reads it once per frame. See docs/aircraft.md for the template shape.
//
// Axes: R, U, F are the aircraft's right, up and forward axes in world space; W is world up.
// Speeds in m/s, lengths in metres, angles in degrees; one fixed step is 0.02 s.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/combat/targets/cable.h"
#include "game/combat/targets/target.h"
#include "game/flight/pilot_routines.h"
#include "game/flight/plane_control.h"
#include "game/flight/player_control.h"

struct WeaponButtonState;
class AntiAir;
class Bullet;
class Bomb;
class Rocket;
class Torpedo;

class Airplane : public Target, public ArrestorHook {
 public:
  // ---- model parts and attachment points ----
  std::vector<eng::Ref<eng::Collider>> collisions;  // hull: [0] gear up, [1] gear down, [2] player's gear down
  std::vector<int> gunCount;  // per gun: its phase 0..4 in the five-step firing cycle
  std::vector<eng::Ref<eng::Transform>> Gun;      // per gun: the muzzle
  eng::Vec3 BombRack{0, -1.5f, 0};    // y along U, z along F
  eng::Vec3 RocketRack{3, -1, 0};     // x along R (its sign flips before every rocket), y along U
  eng::Vec3 ThirdCam{0, 3.5f, -15};
  eng::Vec3 FPCam{0, 1, -1};
  eng::Vec3 GroundOffset{-10, 1.5f, 1};  // parked: x added to pitch, y raises along W, z along F
  eng::Vec3 tireOffset{0, -2, 1};        // tyre smoke: y along U, z along F
  eng::Vec3 CoM{0, 0, 0};                // centre of mass, gear up
  eng::Vec3 CoMLand{0, -1, 0};           // centre of mass, gear down
  eng::Ref<eng::Transform> Hook;

  // ---- weapons and effects ----
  eng::Ref<Bullet> bullet;
  eng::Ref<Bullet> iBullet;
  int bStrength = 10;
  eng::Ref<Bomb> bomb;
  eng::Ref<Rocket> rocket;
  eng::Ref<Torpedo> torpedo;
  eng::Ref<eng::AnimationPlayer> anim;  // "Takeoff", "Land", "Open", "Close"
  float trailStrenth = 0;  // the lift's load, 0.6 |lift|: the vapour trails' strength before the turn
  eng::Ref<eng::GameObject> splash;
  eng::Ref<eng::GameObject> tireSmoke;
  bool isWater = false;
  bool isSeaplane = false;
  std::vector<eng::Ref<eng::Transform>> floats;
  std::vector<eng::Ref<AntiAir>> antiAir;

  // ---- flight-model parameters (InitSpec overwrites aeroPower to aeroDrag) ----
  float agilAdjust = 1;
  float aeroF_1 = 0.01f;   // aerodynamic effectiveness per m/s of forward speed
  float aeroF_2 = 15;      // forward speed below which it is zero
  float aeroF_3 = 0.3f;    // damping of the sideways and vertical velocity
  float aeroPower = 1;     // thrust at full throttle, m/s per step
  float aeroFlap = 0.4f;   // lift with the gear down
  float aeroNoFlap = 0.2f; // lift with the gear up
  float aeroRow = 4;
  float aeroYaw = 2;
  float aeroPitch = 3;
  float aeroLevelR = 1.2f;
  float aeroLevelP = 1.5f;
  float aeroDrag = 1;
  float aeroDead = 0.5f;
  float aeroTaxiLean = 0.1f;
  float aeroMult = 30;

  // ---- commands ----
  // What the aircraft's pilot asks of it this step; sec_weapon starts at the content's choice.
  PlaneControl control{0, {}, false, false, false, 1};
  bool gunOnLast = false;
  eng::Vec2 calibrate{-0.7071f, -0.7071f};

  // ---- flight state ----
  eng::Vec3 relativeSpeed;  // velocity in own axes
  int gearState = 1;        // 1 up, 2 down, -1 retracting, -2 extending
  float aeroFactor = 0;
  float aeroFactorTorq = 0;
  float waterFactor = 0;
  int knots = 0;
  int feet = 0;
  float height = 0;
  eng::Vec3 addForce, addTorq;
  int bulletCount = 0;
  int bombCount = 0;
  int rocketAmmo = 4;
  bool isHooked = false;
  eng::Vec3 hookPos;

  // ---- roles ----
  bool isArcade = true;
  bool isAI = false;
  bool isMenu = false;

  // ---- working values ----
  eng::Vec3 cross_uu, cross_ur, cross_ff, cross_fu, cross_rr;
  eng::Vec3 temp_acc;
  float groundAV = 0;
  float levelDot = 0;
  int i = 0, j = 0;
  eng::RaycastHit hit;
  bool gunOnTouch = false;
  bool gunOnPC = false;

  // ---- what its picture and sound follow (besides the flight state) ----
  float EPitch = 0.7f;    // the engine's pitch; also each computer pilot's weave phase
  int gearMoves = 0;      // gear movements started
  int revivals = 0;       // comebacks of a boss's escort
  int engineStarts = 0;   // the engine started again (an aircraft brought back into a scene)

  bool grounded = false;
  std::array<float, 4> spec{};  // engine power, agility, durability, firepower

  // ---- computer pilot ----
  int ai_state = AiState::FollowRoute;
  int next_state = AiState::FollowRoute;
  int sub_state = 0;
  float ai_strenthR = 0.25f;
  float ai_strenthP = 0.05f;
  float ai_initSpeed = 50;
  bool kamikaze = false;
  eng::Ref<eng::Transform> enemy;
  std::vector<eng::Ref<eng::Transform>> waypoint;
  eng::Ref<eng::Transform> rebornPoint;
  int wp_i = 0;
  eng::Ref<eng::Transform> leader;
  float chaseDistance = 100;
  eng::Vec3 pullup, breakVector;
  int takeoffDelay = 0;
  int bombingCount = 0;
  int evadeCount = 0;
  int rebornCount = 0;
  bool bombkey = false, CamKey = false, switchKey = false;
  ThrottleKeys throttleKeys;  // how long each throttle key has been held (player's control)
  eng::Vec3 wpv;
  float mag = 0;

  // ---- replay ----
  std::vector<PlaneControl> replay;
  int replay_i = 0;
  int total_i = 0;
  int ReplayMax = 108000;
  std::string replayProblem;  // what LoadReplay found wrong with the stored replay; empty when sound

  // ---- wheels (player's aircraft) ----
  std::vector<eng::Ref<eng::Transform>> wheel;  // visible wheel models
  std::vector<eng::Ref<eng::WheelCollider>> wCollider;
  std::vector<float> susPosition;  // per wheel: minus the compression
  float susSum = 0;
  eng::Vec3 susAxis{1, 0, 0};  // the wheel model moves along this local axis with the compression
  int touchDown = 0;
  eng::Vec3 wPos;
  eng::Quat wQuat;
  float wRadius = 0;

  // ---- set-up ----
  void InitSpec(float spec0, float spec1, float spec2, float spec3);
  void InitSpec();
  void SetGearUp();
  void SetGearDown();
  // The engine starts again (its sound follows).
  void StartEngine() { engineStarts += 1; }

  // ---- the step ----
  void UpdateClearance();
  void UpdateControl();
  // Control sources.
  void PlayerControl();
  void ReplayControl();
  void EndControl();
  void NeutralControl();
  void DeadControl();
  // Computer-pilot routines, through the table of pilot_routines.h.
  void WPControl();
  void WingmanControl();
  void PatrolControl();
  void ChaseControl();
  void GroundAttackControl();
  void TakeoffControl();
  void BombingControl();
  void BreakControl();
  // The player's gunners pick the nearest live enemy of a "destroy" objective.
  void SelectEnemy();

  // ---- collisions, destruction, revival ----
  void Explode() override;
  void HitByPlayer() override;
  void Reborn();
  void ReEnable();

  // ---- pieces of the fixed step, in its order (public so tests can drive them) ----
  // Speeds and aerodynamic effectiveness from the body's velocity (world axes).
  void StepMotion(eng::Vec3 velocity);
  // The velocity change in own axes (lift, drag, thrust, ground friction): fills addForce.
  void StepForce();
  // Seaplane floating: adds to addForce and pushes the float points.
  void StepWater();
  // The torque in world axes from the commands and the motion: fills addTorq.
  void StepTorque(eng::Vec3 velocity, eng::Vec3 angularVelocity);
  void StepSuspension();
  void ToggleGear();
  void StepWeaponReady();
  void StepHook();
  void StepDitching();
  void StepGearEnd();
  void StepGuns();
  void ReleaseWeapon();
  // Records the step's commands for the replay (player, live flight, mission running).
  void RecordControl();
  // Writes the recorded frames to the flight record's replay file, whole or not at all. Empty on
  // success (total_i is then the number of frames stored), else the reason, also logged.
  std::string SaveReplay();
  // Reads the replay file into the frames to play (total_i of them). A missing or damaged file is
  // logged; the frames before the damage are played, none when the count cannot be right.
  void LoadReplay();

  bool IsPlayer() const { return !isAI && !isMenu; }
  // What a deck's wire reads of the hook.
  eng::Transform* HookPoint() const override { return Hook.get(); }
  bool HookHeld() const override { return isHooked; }
  eng::Rigidbody* Body() const { return body_.get(); }

  void fixed_update() override;
  void on_collision_enter(const eng::Collision& c) override;
  void on_collision_stay(const eng::Collision& c) override;
  void on_collision_exit(const eng::Collision& c) override;
  void on_trigger_enter(eng::Collider& other) override;
  void on_trigger_exit(eng::Collider& other) override;

  static void declare_fields(eng::Fields<Airplane>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  // Hull colliders and centre of mass for the gear extended (true) or retracted (false).
  void SetHull(bool gearDown);
  // Moves every wheel collider object on layer `from` to layer `to` and resets the suspension.
  void MoveWheels(int from, int to);
  void ResetSuspension();
  void ShowGearIcon(int index);
  void SpawnTireSmoke();
  void SetShake(bool on);
  void HideMark();
  void RemoveOrRespawn();
  // Spawns a secondary weapon at `at` with the aircraft's rotation and the given velocity.
  template <class W>
  W* SpawnWeapon(const eng::Ref<W>& proto, eng::Vec3 at, eng::Vec3 velocity);
  void WeaponUsedUp(const char* label);
  // The flight panel's weapon button of the player's aircraft, null for any other.
  WeaponButtonState* WeaponButton() const;

  eng::Ref<eng::Rigidbody> body_;
};
