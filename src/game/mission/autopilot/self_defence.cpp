#include "game/mission/autopilot/self_defence.h"

namespace autopilot {

namespace {
// Metres: the enemies this near are fought once one of them has come at us; with none this near
// the way on is clear (a fighter left behind this far needs a long chase to come back).
constexpr float kFightRange = 1500;
}  // namespace

bool SelfDefence::Fly(const Own& own, const Envelope& envelope, const std::vector<const Airplane*>& hostile,
                      AirCombat& combat, Wish& wish) {
  std::vector<const Airplane*> near;
  for (const Airplane* a : hostile)
    if (Fightable(a) && Sight(own, *a).range < kFightRange) near.push_back(a);
  if (!fighting_ && AirCombat::UnderAttack(own, near)) {
    fighting_ = true;
    combat.Reset();
  }
  if (fighting_ && !combat.Fly(own, envelope, near, {}, wish)) fighting_ = false;
  return fighting_;
}

}  // namespace autopilot
