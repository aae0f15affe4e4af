#pragma once
// CameraControl: the flight camera of the "Mission" scene. It frames one transform, `target`
// (normally the player's aircraft), once per rendered frame after the physics has moved it:
// the chase and cockpit views the player cycles through, the action view that turns to what
// the player dropped, hit or was hit by (falling back to a fly-by when there is nothing to
// show), a slow orbit for replays, and the cinematic shots of cut-scenes, the end of a flight
// and the player's death.
//
// Other parts write its CameraState: the mode fields, the action focus, the shake, the target
// and the cut-scene values; clearing `CamSet` makes the current view start afresh.
//
// Smoothing runs on frame time, so a paused game holds the camera still. Every view but the
// cockpit stays out of the ground, the sea and solid objects: nothing solid lies between the
// camera and what it frames, and the camera is at least 2 m above the ground or water below it.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "game/record/camera_state.h"

class Airplane;
class FlightRecord;
namespace eng {
class Camera;
}

class CameraControl : public CameraState {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found when the camera is created
  eng::Ref<eng::Transform> secCam;   // shown in the cockpit view only
  eng::Ref<eng::Transform> rotateCam;  // pivot of the orbiting views; turns about its own up axis
  bool isLevel = false;
  float camStartTime = 0;  // fixed-step clock when the current end-of-flight shot began
  eng::Vec3 toV;           // smoothed direction from the target back toward the chase position
  eng::Vec3 upV;           // smoothed up axis of the player
  eng::Vec3 targetV;
  float relativeX = 0;  // smoothed sideways speed of the player in its own axes
  float relativeY = 0;  // smoothed vertical speed
  eng::Vec3 lookat;             // look point of the action view
  int i = 0;
  eng::Vec3 initRight;  // smoothed side vector of the action view
  eng::Vec3 cross_ur;   // action view: direction to the focus
  eng::Vec3 cross_fu;   // action view: its side vector
  eng::Vec2 randXY;     // phase of the fly-by's sway, each component in [-10, 10]
  bool CamChange = false;  // set for one frame while a view (re)starts; scenery re-aims on it
  bool reset = false;    // the fly-by must choose a new vantage point
  bool isHome = false;   // the fly-by is using homeCam
  eng::Vec3 pivot;       // fly-by vantage point
  eng::RaycastHit hit;
  int comp_i = 0;        // end-of-flight shot now showing, 0..2
  // The end-of-flight shots. Vectors are read in the player's horizontal frame (x along its
  // side, y world up, z along its heading) and scaled by the chase distance; compRot is a spin
  // in degrees per second about the camera's own axes.
  std::array<float, 3> compFOV{50, 40, 30};
  std::array<eng::Vec3, 3> compPos{eng::Vec3{-0.2f, 0, 1}, eng::Vec3{-0.8f, 0.3f, -0.5f}, eng::Vec3{1, 0, -0.7f}};
  std::array<eng::Vec3, 3> compLookat{eng::Vec3{0.1f, 0.2f, 0}, eng::Vec3{0, 0.05f, -0.05f}, eng::Vec3{0, 0.08f, -0.7f}};
  std::array<eng::Vec3, 3> compVel{eng::Vec3{-0.031f, 0.00625f, -0.0625f}, eng::Vec3{0.05f, -0.02f, -0.05f},
                                   eng::Vec3{0, 0, 0.125f}};
  std::array<eng::Vec3, 3> compRot{eng::Vec3{1.25f, -1.88f, -0.31f}, eng::Vec3{-1.2f, -4, 0.85f}, eng::Vec3{0, 0, 0}};
  float flyMax = 0;      // fly-by stand-off distance

  // ---- the views; each starts afresh when init is set (public so tests can drive them) ----
  void ChaseView(bool init);
  void FramedChaseView(bool init);
  void CockpitView(bool init);
  void ActionView(bool init);
  void FlyBy(bool init);
  void OrbitView(bool init);
  void DriftShot(bool init);
  void EndShots(bool init);
  void SetUpShot(int index);
  void DeathView(bool init);
  void BombingOrbit(bool init);
  // Lifts the camera to 2 m above the ground or water straight below it when it is lower.
  void GroundClearance();
  // Brings the camera forward to just in front of the first hull, ground or sea between it
  // and what it frames, then applies the ground clearance. Every view but the cockpit.
  void KeepOutOfSolids();

  void late_update() override;
  static void declare_fields(eng::Fields<CameraControl>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  Airplane* Player() const;
  eng::Camera* Lens() const;
  void SetFieldOfView(float degrees);
  // The start-of-flight directions from the target's pose (false while there is no target).
  bool AimAtTarget();
  void SmoothPlayerMotion(float dt);
  void Dispatch(float dt);
  // Looks at a point with the camera's own up axis turned toward world up by rate x frame time.
  void LookEasingUp(eng::Vec3 point, float rate);
  // Turns the camera about its own right, then its own up axis (degrees).
  void Tilt(float about_right, float about_up);
  // sin(rate x t + phase), t the game clock in seconds.
  float Wave(double rate, double phase = 0) const;
  void TurnPivot();
  eng::Vec3 PivotForward() const;
  // A shot vector (x side, y up, z heading) in the player's horizontal frame.
  eng::Vec3 InPlayerFrame(eng::Vec3 v) const;
  eng::Vec3 PlayerPosition() const;
  eng::Vec2 NewRandXY();

  // The camera's sway phases come from a generator of its own: the camera runs once per
  // rendered frame, and drawing from the simulation's generator would make the flight (and a
  // replay of it) depend on the frame rate and on the views the player picked.
  eng::Random sway_random_{0xCA3E5EEDULL};
  bool aimed_ = false;        // AimAtTarget has run
  int endShotsShown_ = -1;    // CineCamMode 1: 1 end shots, 0 fly-by, -1 neither yet
};
