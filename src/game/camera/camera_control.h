#pragma once
// CameraControl: the flight camera of the "Mission" scene. This holds its state, the fields that
// aircraft, targets and the mission controller write (the action focus `bomb`, `TargetCamCount`,
// `CamSet`, the gun-fire `shake`, the modes). The views that read them each frame are added with
// the camera's own work; until then the component only carries the values.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

class GameControl;

class CameraControl : public eng::Behaviour {
 public:
  eng::Ref<GameControl> GCtrl;   // found when the camera is created
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::Transform> homeCam;
  eng::Ref<eng::Transform> secCam;
  eng::Ref<eng::Transform> bomb;  // focus of the action view
  eng::Ref<eng::Transform> rotateCam;
  eng::Vec3 ThirdCam{0, 3.5f, -15};
  eng::Vec3 FPCam{0, 1, -1};
  eng::Vec3 FlyVel;
  bool isLevel = false;
  float camStartTime = 0;
  eng::Vec3 toV;
  eng::Vec3 upV;
  eng::Vec3 targetV;
  float relativeX = 0;
  float relativeY = 0;
  eng::Vec3 newTargetPosition;
  eng::Vec3 lookat;
  int i = 0;
  eng::Vec3 initRight;
  eng::Vec3 cross_ur;
  eng::Vec3 cross_fu;
  eng::Vec2 randXY;
  int CameraMode = 0;    // 0 player camera, 1 cinematic
  int UICamMode = 1;     // 0 chase, 1 cockpit, 2 action / fly-by, 3 orbit
  int CineCamMode = 0;   // 0 drift, 1 end of mission, 2 death, 3 bombing orbit
  float TargetCamCount = 0;  // seconds the action view still shows `bomb`
  bool CamSet = false;   // the current mode has been initialised
  bool CamChange = false;
  bool shake = false;    // gun-fire shake requested by the player's aircraft
  bool reset = false;
  bool isHome = false;
  eng::Vec3 pivot;
  eng::RaycastHit hit;
  int comp_i = 0;
  std::array<float, 3> compFOV{50, 40, 30};
  std::array<eng::Vec3, 3> compPos{eng::Vec3{-0.2f, 0, 1}, eng::Vec3{-0.8f, 0.3f, -0.5f}, eng::Vec3{1, 0, -0.7f}};
  std::array<eng::Vec3, 3> compLookat{eng::Vec3{0.1f, 0.2f, 0}, eng::Vec3{0, 0.05f, -0.05f}, eng::Vec3{0, 0.08f, -0.7f}};
  std::array<eng::Vec3, 3> compVel{eng::Vec3{-0.031f, 0.00625f, -0.0625f}, eng::Vec3{0.05f, -0.02f, -0.05f},
                                   eng::Vec3{0, 0, 0.125f}};
  std::array<eng::Vec3, 3> compRot{eng::Vec3{1.25f, -1.88f, -0.31f}, eng::Vec3{-1.2f, -4, 0.85f}, eng::Vec3{0, 0, 0}};
  int compCamDir = 1;
  float flyMax = 0;

  static void declare_fields(eng::Fields<CameraControl>& f);

 protected:
  void awake() override;
};
