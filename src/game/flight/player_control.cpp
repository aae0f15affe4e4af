#include "game/flight/player_control.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/camera/camera_control.h"
#include "game/flight/airplane.h"
#include "game/flight/touch_stick.h"
#include "game/mission/game_control.h"

namespace {
constexpr int64_t kHandsOffSteps = 90;  // the first steps of a mission ignore the stick
constexpr float kThrottleStep = 0.03f;
constexpr float kSliderIdle = 0.05f;    // a slider this low reads as closed
}  // namespace

eng::Vec3 TiltInput(eng::Vec3 a, eng::Vec2 calibrate) {
  return {a.x, (a.z * calibrate.x - a.y * calibrate.y) * 0.7071f, a.z};
}

float ResponseCurve(float s) { return eng::mathf::sign(s) * std::pow(std::fabs(s), 1.4f); }

void Airplane::PlayerControl() {
  GameControl* gc = GCtrl.get();
  CameraControl* cam = GameCamera();
  if (gc && gc->frame_i < kHandsOffSteps) {
    control.joystick = {};
    return;
  }
  const eng::Input& in = eng::input();
  if (ControlPlatform::isDesktop) {
    temp_acc = {in.axis("Horizontal") * 0.7f, in.axis("Vertical") * 0.7f, in.axis("Rudder") * 0.35f};
    control.joystick += (temp_acc - control.joystick) * 0.3f;
    float trigger = in.axis("Trigger");
    if (trigger > 0.5f) control.throttle -= kThrottleStep;
    else if (trigger < -0.5f) control.throttle += kThrottleStep;
    if (in.button("Fire3")) control.gearMove = true;
    gunOnPC = in.button("Fire1");
    if (!in.button("Fire2")) {
      bombkey = false;
    } else if (!bombkey) {
      bombkey = true;
      control.bombdrop = true;
    }
    bool camMode0 = cam && cam->CameraMode == 0;
    if (!in.button("Jump") || !camMode0) {
      CamKey = false;
    } else if (!CamKey) {
      CamKey = true;
      if (gc) gc->UICamera();
    }
    control.throttle = eng::mathf::clamp(control.throttle, 0.0f, 1.0f);
    if (eng::Slider* slider = gc ? gc->ui_throttle.get() : nullptr) slider->set_value_without_notify(control.throttle);
  } else {
    bool tilt = !gc || gc->controlMode == 0;
    if (tilt) {
      temp_acc = TiltInput(in.acceleration(), calibrate);
    } else if (TouchStick* stick = gc->ui_touchStick.get()) {
      temp_acc.x = stick->joystick.x;
      temp_acc.y = gc->invertY == 1 ? stick->joystick.y : -stick->joystick.y;
    }
    temp_acc = {1.8f * ResponseCurve(temp_acc.x), 1.8f * ResponseCurve(temp_acc.y), 1.8f * temp_acc.z};
    control.joystick += (temp_acc - control.joystick) * (tilt ? 0.6f : 0.4f);
    control.joystick.z = 0;
    if (eng::Slider* slider = gc ? gc->ui_throttle.get() : nullptr) {
      float value = slider->value();
      control.throttle = value <= kSliderIdle ? 0.0f : value;
    }
  }
  control.gunOn = (gunOnTouch || gunOnPC) && control.sec_weapon != SecWeapon::Unarmed;
  SetShake(control.gunOn);
  if (ai_state == AiState::BombingRun) {
    BombingControl();
    return;
  }
  Objective* o = gc ? gc->CurrentObjective() : nullptr;
  if ((cam && cam->CameraMode == 1) || (o && o->type == ObjectiveType::Dialogue && o->gearState == 10)) NeutralControl();
}
