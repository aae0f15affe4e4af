#pragma once
// CameraState: what the rest of the flight asks of the flight camera, and what it reads back:
// the mode fields, the transform to frame, the action view's focus and the cut-scene values.
// The flight camera (CameraControl) derives from it and does the framing; aircraft, targets and
// the mission controller see only this part, so the simulation never reaches the lens.
//
// Writers: the mission controller sets the modes, the target and the cut-scene values; a
// Target that is hit or destroyed points the action view at itself (`bomb`, `TargetCamCount`);
// the player's aircraft asks for the gun-fire shake. Clearing `CamSet` makes the current view
// start afresh on the next frame.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"

// CameraMode: who picks the view.
namespace CamMode {
inline constexpr int Player = 0;     // UICamMode decides
inline constexpr int Cinematic = 1;  // CineCamMode decides
}  // namespace CamMode

// UICamMode: the player's views. The camera key goes round them in kCycle's order.
namespace CamView {
inline constexpr int Chase = 0;    // behind and above the aircraft, which sits in the middle
inline constexpr int Cockpit = 1;  // the pilot's eye, with the cockpit's frame and instruments
inline constexpr int Action = 2;   // what the player dropped, hit or was hit by; else a fly-by
inline constexpr int Orbit = 3;    // a slow circle round the aircraft
// Higher and further back than the chase, looking along the flight path: the aircraft sits
// low in the picture and the gun cross and what lies ahead stay clear of it.
inline constexpr int FramedChase = 4;
inline constexpr int Count = 5;

// The order the camera key goes round: the two chase views, the cockpit, then the views that
// look at the aircraft from outside. A live flight starts at the first, a replay at Action.
inline constexpr int kCycle[Count] = {FramedChase, Chase, Cockpit, Action, Orbit};

// The view after `view` in the cycle; anything that is not a view goes to the first.
inline int Next(int view) {
  for (int k = 0; k < Count; ++k)
    if (kCycle[k] == view) return kCycle[(k + 1) % Count];
  return kCycle[0];
}

// The views that aim: the gun cross shows in them (a replay never aims, but its cockpit view
// keeps the cross where the guns point).
inline bool Aims(int view, bool replay) {
  if (view == Cockpit) return true;
  return !replay && (view == Chase || view == FramedChase);
}
}  // namespace CamView

class CameraState : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;   // what the camera frames (normally the player's aircraft)
  eng::Ref<eng::Transform> homeCam;  // the scene's fixed vantage point, if it has one
  eng::Ref<eng::Transform> bomb;     // focus of the action view
  eng::Vec3 ThirdCam{0, 3.5f, -15};  // chase offset: y height, z distance (negative behind)
  eng::Vec3 FPCam{0, 1, -1};         // cockpit offset in the target's right/up/forward axes
  eng::Vec3 FlyVel;                  // drift velocity of the cinematic shots, m/s
  eng::Vec3 newTargetPosition;       // the point looked at; the cut-scene's camera position
  int CameraMode = 0;    // 0 player camera (UICamMode), 1 cinematic (CineCamMode)
  int UICamMode = 1;     // CamView: 0 chase, 1 cockpit, 2 action / fly-by, 3 orbit, 4 framed chase
  int CineCamMode = 0;   // 0 drift shot, 1 end of flight, 2 death, 3 bombing orbit
  float TargetCamCount = 0;  // seconds the action view still shows `bomb`
  bool CamSet = false;   // the current view has been initialised
  bool shake = false;    // gun-fire shake requested by the player's aircraft
  int compCamDir = 1;    // -1 mirrors the end-of-flight shots left for right

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    f.add("target", &CameraState::target);
    f.add("homeCam", &CameraState::homeCam);
    f.add("ThirdCam", &CameraState::ThirdCam).units("m").doc("chase offset: y height, z distance (negative behind)");
    f.add("FPCam", &CameraState::FPCam).units("m").doc("cockpit offset in the target's axes");
    f.add("CameraMode", &CameraState::CameraMode).range(0, 1);
    f.add("UICamMode", &CameraState::UICamMode).range(0, CamView::Count - 1);
    f.add("CineCamMode", &CameraState::CineCamMode).range(0, 3);
    f.add("compCamDir", &CameraState::compCamDir).range(-1, 1);
  }
};
