#include "game/platform/device_input.h"

#include "engine/input/input.h"
#include "game/flight/player_input.h"

void InstallDeviceInput() {
  playerInputReader() = [] {
    const eng::Input& in = eng::input();
    PlayerInput p;
    p.horizontal = in.axis("Horizontal");
    p.vertical = in.axis("Vertical");
    p.rudder = in.axis("Rudder");
    p.trigger = in.axis("Trigger");
    p.fire1 = in.button("Fire1");
    p.fire2 = in.button("Fire2");
    p.fire3 = in.button("Fire3");
    p.jump = in.button("Jump");
    p.acceleration = in.acceleration();
    return p;
  };
}
