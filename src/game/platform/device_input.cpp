#include "game/platform/device_input.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/flight/player_input.h"

void InstallDeviceInput() {
  // The wheel's turns not yet handed to a step: frames and fixed steps do not pair up, so the
  // reader takes what has come since its last reading (whole notches; a touchpad's fractions add up).
  playerInputReader() = [taken = eng::input().mouse_wheel_total()]() mutable {
    const eng::Input& in = eng::input();
    PlayerInput p;
    p.horizontal = in.axis("Horizontal");
    p.vertical = in.axis("Vertical");
    p.rudder = in.axis("Rudder");
    p.trigger = in.axis("Trigger");
    p.throttleUp = in.button("ThrottleUp");
    p.throttleDown = in.button("ThrottleDown");
    const float turns = std::trunc(in.mouse_wheel_total() - taken);
    taken += turns;
    p.throttleNotches = static_cast<int>(turns);
    p.fire1 = in.button("Fire1");
    p.fire2 = in.button("Fire2");
    p.fire3 = in.button("Fire3");
    p.jump = in.button("Jump");
    p.acceleration = in.acceleration();
    return p;
  };
}
