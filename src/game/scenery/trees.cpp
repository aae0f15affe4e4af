/*
 * Collects the children once at start, so trees added later are not turned. One rotation, taken
 * from the camera's transform and not from each tree's position, serves the whole group.
 */
#include "game/scenery/trees.h"

#include "engine/core/scene.h"
#include "game/camera/camera_control.h"
#include "game/scenery/camera_facing.h"

void Trees::start() {
  trees.clear();
  for (eng::Transform* t : transform().children()) trees.emplace_back(t);
  GameCam = scene().find_object_of_type<CameraControl>(true);
}

void Trees::FaceCamera() {
  const CameraControl* cam = GameCam.get();
  if (!cam) return;
  toQ = FacingCamera(cam->transform());
  // Each reference is checked again, since a tree may be gone by now.
  for (auto& t : trees)
    if (eng::Transform* tree = t.get()) tree->set_rotation(toQ);
}

void Trees::fixed_update() { FaceCamera(); }

void Trees::update() {
  if (const CameraControl* cam = GameCam.get(); cam && cam->CamChange) FaceCamera();
}
