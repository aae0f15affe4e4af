#include "game/flight/player_control.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "game/flight/airplane.h"
#include "game/flight/player_input.h"
#include "game/record/flight_record.h"

namespace {
constexpr int64_t kHandsOffSteps = 90;  // the first steps of a mission ignore the stick
constexpr float kThrottleStep = 0.03f;
constexpr float kSliderIdle = 0.05f;    // a slider this low reads as closed
}  // namespace

PlayerInputReader& playerInputReader() {
  static PlayerInputReader reader;
  return reader;
}

// Pitch is zero in the neutral pose: with gravity y and z both -0.7071 and the same calibration,
// the products cancel.
eng::Vec3 TiltInput(eng::Vec3 a, eng::Vec2 calibrate) {
  return {a.x, (a.z * calibrate.x - a.y * calibrate.y) * 0.7071f, a.z};
}

// Softens small inputs and keeps the ends: 0.1 becomes about 0.04, and 1 stays 1.
float ResponseCurve(float s) { return eng::mathf::sign(s) * std::pow(std::fabs(s), 1.4f); }

namespace {

// Counts a key's held steps; true on the steps it moves the throttle a mark.
bool KeyStepsNow(bool held, int& heldSteps) {
  heldSteps = held ? heldSteps + 1 : -1;
  if (heldSteps < 0) return false;
  return heldSteps == 0 ||
         (heldSteps >= kThrottleRepeatDelay && (heldSteps - kThrottleRepeatDelay) % kThrottleRepeatSteps == 0);
}

// The next mark above (direction 1) or below (-1) the throttle. The small allowance keeps a
// throttle that sits on a mark up to float rounding from counting as just below or above it.
float NextMark(float throttle, int direction) {
  constexpr float kOnMark = 1e-3f;
  const float marks = throttle / kThrottleMark;
  const float next = direction > 0 ? std::floor(marks + kOnMark) + 1 : std::ceil(marks - kOnMark) - 1;
  return next * kThrottleMark;
}

}  // namespace

float ThrottleFromKeys(float throttle, bool up, bool down, int notches, ThrottleKeys& keys) {
  const bool stepUp = KeyStepsNow(up, keys.upHeld);
  const bool stepDown = KeyStepsNow(down, keys.downHeld);
  if (stepUp && !down) throttle = NextMark(throttle, 1);
  if (stepDown && !up) throttle = NextMark(throttle, -1);
  throttle += static_cast<float>(notches) * kThrottleNotch;
  return eng::mathf::clamp(throttle, 0.0f, 1.0f);
}

void Airplane::PlayerControl() {
  FlightRecord* gc = GCtrl.get();
  CameraState* cam = GameCamera();
  // Read every step, also while the controls are dead: what the wheel turned meanwhile is spent.
  const PlayerInputReader& reader = playerInputReader();
  const PlayerInput in = reader ? reader() : PlayerInput{};
  if (gc && gc->frame_i < kHandsOffSteps) {
    control.joystick = {};
    return;
  }
  if (ControlPlatform::isDesktop) {
    temp_acc = {in.horizontal * kStickGain, in.vertical * kStickGain, in.rudder * kRudderGain};
    control.joystick += (temp_acc - control.joystick) * 0.3f;
    if (in.trigger > 0.5f) control.throttle -= kThrottleStep;
    else if (in.trigger < -0.5f) control.throttle += kThrottleStep;
    control.throttle = ThrottleFromKeys(control.throttle, in.throttleUp, in.throttleDown, in.throttleNotches, throttleKeys);
    if (in.fire3) control.gearMove = true;
    gunOnPC = in.fire1;
    if (!in.fire2) {
      bombkey = false;
    } else if (!bombkey) {
      bombkey = true;
      control.bombdrop = true;
    }
    bool camMode0 = cam && cam->CameraMode == 0;
    if (!in.jump || !camMode0) {
      CamKey = false;
    } else if (!CamKey) {
      CamKey = true;
      if (gc) gc->UICamera();
    }
    control.throttle = eng::mathf::clamp(control.throttle, 0.0f, 1.0f);
    // The slider shows the throttle the keys set.
    if (gc && gc->throttleSlider) gc->throttleSlider = control.throttle;
  } else {
    bool tilt = !gc || gc->launch.controlMode == 0;
    if (tilt) {
      temp_acc = TiltInput(in.acceleration, calibrate);
    } else if (gc->touchStick) {
      temp_acc.x = gc->touchStick->x;
      temp_acc.y = gc->launch.invertY == 1 ? gc->touchStick->y : -gc->touchStick->y;
    }
    temp_acc = {1.8f * ResponseCurve(temp_acc.x), 1.8f * ResponseCurve(temp_acc.y), 1.8f * temp_acc.z};
    control.joystick += (temp_acc - control.joystick) * (tilt ? 0.6f : 0.4f);
    control.joystick.z = 0;
    if (gc && gc->throttleSlider) {
      float value = *gc->throttleSlider;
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
