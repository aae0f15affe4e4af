#pragma once
// The mission pilot's dogfight. Each step it looks at every enemy aircraft, picks one to fight
// and one way to fly, and puts the guns on the lead indicator's aim point:
//   climb   the fight is still far off: trade the approach for height above the enemy
//   merge   the enemy comes nose-on and a head-on exchange would not be won: pass it with room
//           to the side and above, out of its guns, then turn in behind it
//   attack  lead pursuit with the aircraft's full agility, the guns on when the aim point lies
//           on the gun line within reach of the rounds; the throttle eases when overshooting
//   defend  an enemy sits behind with its nose on us: break hard toward it, out of its guns
//   extend  hurt and outnumbered, or hurt and losing a duel: dive away toward a friend, or
//           away from the threat, for a while, then come back
//   clear   a friend close by that fires or dogfights has its nose on us (its enemy is ahead
//           of us or on our tail): step sideways out of its line of fire
// Behind a target with manned gunner turrets the pilot goes in close astern when the target
// goes down well before the gunners that cover it (its own and those of a formation around it)
// could do much harm; otherwise it keeps out of their reach, and inside it, in their arc, flies
// out to the target's side and on past it, to come in from ahead. A head-on pass against an
// aircraft that does not fire ahead (it flies a route, patrols or bombs) is won.
// The target is the enemy that is quickest to kill: near, needing little turn, already hurt,
// or threatening a friend (the protected units first); a boss fight's escort, which comes back
// when shot down, waits until the aircraft that do not come back are down, and several of them
// are worn down together to their last hit and then finished (one on its last hit is spared,
// and not chosen, while another has more left or is too far off to follow it down before the
// first comes back), since the fight is won only with all of them down at once; all of them
// on their last hit and spread out, the farthest is gone after, the others following us to it.
// One that does not come at us (it patrols or flies a route) is never spared: it could stray
// out of reach, and shot down it comes back at its point and into the fight. The choice holds
// unless another enemy is clearly better, so that the pilot does not flick between them.
#include <vector>

#include "engine/core/game_object.h"
#include "game/mission/autopilot/gunnery.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

class AirCombat {
 public:
  // One step of the fight against the fightable aircraft in `enemies`, looking after `friends`.
  // False (and the wish untouched) when there is nobody to fight.
  bool Fly(const Own& own, const Envelope& envelope, const std::vector<const Airplane*>& enemies,
           const std::vector<const Airplane*>& friends, Wish& wish);

  // Whether one of `enemies` sits on our tail with its nose on us.
  static bool UnderAttack(const Own& own, const std::vector<const Airplane*>& enemies);

  // The last step's way of flying ("climb", "merge", "attack", "defend", "extend", "clear")
  // and target.
  const char* mode() const;
  const Airplane* target() const { return target_.get(); }
  void Reset();

 private:
  enum class Mode { Climb, Merge, Attack, Defend, Extend, Clear };

  const Contact* Choose(const Own& own, const std::vector<Contact>& contacts,
                        const std::vector<const Airplane*>& friends);
  // Whether to spare `c` for now (a boss fight's escort on its last hit, while others are not).
  static bool HoldFire(const Airplane& own, const Contact& c, const std::vector<Contact>& contacts);
  void Attack(const Own& own, const Envelope& envelope, const Contact& c, Wish& wish);
  void Extend(const Own& own, const Contact& from, const std::vector<const Airplane*>& friends, Wish& wish);
  // Whether the guns bear on `c` at `lead`, in reach and not held.
  bool ShotOn(const Own& own, const Contact& c, eng::Vec3 lead) const;
  // Turns hard, at full throttle, toward `away` (`fallback` when it has no length), keeping
  // `forwardShare` of the nose's own direction, with a shot at `target` if the turn lines one up.
  void SideStep(const Own& own, eng::Vec3 away, eng::Vec3 fallback, float forwardShare, const Contact& target,
                Wish& wish);

  Mode mode_ = Mode::Attack;
  eng::Ref<const Airplane> target_;
  eng::Ref<const Airplane> threat_;  // the enemy we are defending against or extending from
  eng::Vec3 targetVelocity_;         // its velocity last step, for its acceleration
  eng::Vec3 targetAcceleration_;
  eng::Vec3 lastAim_;                // the aim direction of the last step at this target
  bool hasLastAim_ = false;
  eng::Vec3 aimIntegral_;            // the aim error summed over the steps of tracking
  GunLayout guns_;
  bool mergeSideRight_ = true;       // the side of the enemy's track a merge passes on
  bool merging_ = false;
  bool holdFire_ = false;
  float gunnerFire_ = 0;             // the gunners' fire close astern of the target (Sight)
  int extendSteps_ = 0;              // counts down through a run and the rest after it
};

}  // namespace autopilot
