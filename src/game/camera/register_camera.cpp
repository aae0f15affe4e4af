/*
 * Registers the camera components CameraControl and VRCam by name with the given registry.
 */
#include "game/camera/register_camera.h"

#include "game/camera/camera_control.h"
#include "game/camera/vr_cam.h"

void register_camera_components(eng::TypeRegistry& registry) {
  registry.add<CameraControl>("CameraControl");
  registry.add<VRCam>("VRCam");
}
