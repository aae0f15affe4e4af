// The display aircraft and the camera that circles it: the orbit's motion is the record's
// (MenuRecord::UpdateOrbit); here it moves the pivot, the anchor and the camera.
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/flight/airplane.h"
#include "game/menu/menu_control.h"

namespace {
constexpr float kScreenTilt = 1.5f;  // degrees the view tilts down off the main and credits screens
}  // namespace

void MenuControl::ShowDisplayAircraft(int pID) {
  const int count = static_cast<int>(airplanes.size());
  if (pID < 0 || pID >= count || !airplanes[static_cast<size_t>(pID)]) {
    if (count == 0 || !airplanes[0]) return;  // a menu without display aircraft
    eng::log_warn("plane {} has no display template; plane 0 is shown", pID);
    pID = 0;
  }
  planeID = pID;
  if (Airplane* old = player.get()) scene().destroy(&old->game_object());
  const Airplane& proto = *airplanes[static_cast<size_t>(pID)];
  const eng::Transform* at = initTrans.get();
  Airplane* p = scene().instantiate(proto, at ? at->position() : eng::Vec3{}, at ? at->rotation() : eng::Quat{});
  if (!p) return;
  p->isAI = true;
  p->isMenu = true;  // stands still and silent, gear down, wheels off
  if (eng::Rigidbody* body = p->get_component<eng::Rigidbody>()) body->set_is_kinematic(true);
  eng::Transform& t = p->transform();
  t.set_position(t.position() + eng::Vec3::up() * p->GroundOffset.y + t.forward() * p->GroundOffset.z);
  eng::Vec3 e = t.euler_angles();
  e.x += p->GroundOffset.x;
  t.set_euler_angles(e);
  player = p;
}

void MenuControl::DragBegin() { MenuRecord::DragBegin(); }
void MenuControl::DragEnd() { MenuRecord::DragEnd(); }

void MenuControl::UpdateOrbitCamera() {
  OrbitInput in;
  in.frameTime = scene().time().frame_delta;
  in.pointer = pointerXY;
  in.pointerWentDown = pointerWentDown;
  pointerWentDown = false;
  if (const Airplane* p = player.get()) {
    in.groundOffsetY = p->GroundOffset.y;
    in.thirdCamZ = p->ThirdCam.z;
  }
  UpdateOrbit(in);
  eng::Transform* pivot = Orbit.get();
  if (!pivot) return;
  eng::Vec3 at = pivot->local_position();
  at.y = orbitHeight;
  pivot->set_local_position(at);
  pivot->set_local_euler_angles({orbitPitch, orbitYaw, 0});
  if (eng::Transform* anchor = camPos.get()) anchor->set_local_position({0, 0, camDepth});
  eng::Transform* cam = menuCam.get();
  if (!cam || !camPos) return;
  cam->set_position(camPos->position());
  cam->look_at(pivot->position());
  if (menuID != MenuScreen::Main && menuID != MenuScreen::Credits) {
    eng::Vec3 view = cam->euler_angles();
    view.x += kScreenTilt;
    cam->set_euler_angles(view);
  }
}
