#pragma once
// A whole battle built from the game's templates, for the combat benchmark and the look of the
// targets under a window: a fleet sailing its routes off the coast with its guns manned, convoys
// and trains driving their routes on the field, a dogfight of computer fighters overhead that
// keeps secondary weapons in the air, and the player's aircraft over the fleet. Objects are made
// in a fixed order, so runs repeat exactly.
#include <vector>

#include "engine/core/behaviour.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/target_ship.h"
#include "support/ai_scenes.h"

namespace strike_test {

struct Battle {
  std::vector<TargetShip*> ships;
  std::vector<GroundVehicle*> vehicles;
  std::vector<Airplane*> fighters;
  Airplane* player = nullptr;
};

// `ships` ships of every kind in a grid off the coast (x > 0), each sailing a loop of its own,
// their guns manned and reaching 1500 m; `vehicles` trucks, armoured cars and tanks in convoys
// and trains of a locomotive and wagons, on loops over the field (x < 0); `fighters` computer
// fighters in duels over both. The player's aircraft holds still 400 m over the fleet's middle,
// invincible: every gun of the fleet has it in range. Everything is invincible, so the battle
// goes on as long as it is stepped.
Battle battle(ai_test::AiWorld& w, int ships, int vehicles, int fighters);

// Keeps secondary weapons in the air: every `period` steps the next fighter in turn releases
// the next of rockets, a torpedo and a bomb.
class WeaponFeeder : public eng::Behaviour {
 public:
  std::vector<Airplane*> aircraft;
  int period = 10;
  void fixed_update() override;

 private:
  int step_ = 0;
  size_t next_ = 0;
  int kind_ = 0;
};

}  // namespace strike_test
