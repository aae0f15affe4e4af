/*
 * Lists the camera members that are exposed as named fields, with their units and ranges, and
 * finds the scene's GameControl on awake.
 */
#include "game/camera/camera_control.h"

#include "engine/core/scene.h"
#include "game/mission/game_control.h"

// The names are strings separate from the members, so renaming a member does not rename its field.
// Members such as bomb and TargetCamCount are not declared here.
void CameraControl::declare_fields(eng::Fields<CameraControl>& f) {
  f.add("target", &CameraControl::target);
  f.add("homeCam", &CameraControl::homeCam);
  f.add("secCam", &CameraControl::secCam);
  f.add("rotateCam", &CameraControl::rotateCam);
  f.add("ThirdCam", &CameraControl::ThirdCam).units("m").doc("chase offset: y height, z distance (negative behind)");
  f.add("FPCam", &CameraControl::FPCam).units("m").doc("cockpit offset in the target's axes");
  f.add("CameraMode", &CameraControl::CameraMode).range(0, 1);
  f.add("UICamMode", &CameraControl::UICamMode).range(0, 3);
  f.add("CineCamMode", &CameraControl::CineCamMode).range(0, 3);
  f.add("compCamDir", &CameraControl::compCamDir).range(-1, 1);
}

void CameraControl::awake() { GCtrl = scene().find_object_of_type<GameControl>(true); }
