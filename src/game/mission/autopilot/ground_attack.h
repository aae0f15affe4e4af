#pragma once
// The mission pilot's attacks on targets on the ground and at sea. The kind of run is chosen by
// the weapon the aircraft carries and what the target is:
//   guns        a dive of about 13 degrees at the target's middle from 350 m, the guns on
//               inside 600 m with a gun's line on it, broken off at 300 m; a target beside it
//               on the nose is taken on in the same pass
//   rockets     a dive of about 17 degrees, the rockets released inside 400 m when their
//               predicted burst meets the target where it will be, the guns as well
//   dive bomb   a dive of about 35 degrees from 1000 m at a moving target, the bomb released
//               when its fall meets the target's track (or at the lowest release height)
//   level bomb  a level pass 250 m over a target that stays put, the bomb released as the point
//               it would strike passes the target
//   torpedo     25 m over the sea on the course that meets the ship where the torpedo's run
//               meets it, released 600 m short of that point
// The runs fly three legs: run-in (toward the target at the run's
// height until lined up within the run's distance), attack (down the run to the release), and
// away (on away from the target, back beyond the run-in distance, then round again). A weapon
// still reloading is not released: the run goes round until it is ready.
#include <vector>

#include "engine/core/game_object.h"
#include "game/mission/autopilot/gunnery.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

enum class RunKind { Guns, Rockets, DiveBomb, LevelBomb, Torpedo };

// The run for the secondary weapon `secWeapon` (SecWeapon) against `target`.
RunKind ChooseRun(int secWeapon, const eng::GameObject& target);
const char* RunName(RunKind kind);

// Where a bomb released now from `own` meets the height `groundY`, and after how many seconds.
struct BombFall {
  eng::Vec3 impact;
  float seconds = 0;
};
BombFall PredictBombFall(const Own& own, float groundY);
// Where a rocket fired now from `own` bursts on the height `groundY` (where the ray along its
// nose meets it), and after how many seconds; `reaches` false when it does not within its life.
struct RocketFlight {
  bool reaches = false;
  eng::Vec3 impact;
  float seconds = 0;
};
RocketFlight PredictRocketFlight(const Own& own, float groundY);

class GroundAttack {
 public:
  // One step of a run on `target`. Returns the run flown.
  RunKind Fly(const Own& own, const eng::GameObject& target, Wish& wish);
  // The clearance the guard keeps while attacking `target`: low on the attack leg (and all the
  // way for a torpedo run), the computer pilots' 200 m else.
  float Floor(const Own& own, const eng::GameObject& target) const;
  // The target to attack next: of those for a gun run lined up in front of the nose, the
  // nearest; else the nearest of all.
  static const eng::GameObject* Choose(const Own& own, const std::vector<const eng::GameObject*>& targets);
  // The leg of the last step: "run-in", "attack" or "away".
  const char* leg() const;
  void Reset();

 private:
  enum class Leg { RunIn, Attack, Away };
  // Whether `target` lies on the nose within a gun run's reach, far enough for a pass.
  static bool OnTheNose(const Own& own, const eng::GameObject& target);
  void GunRun(const Own& own, eng::Vec3 target, Wish& wish);
  void WeaponRun(const Own& own, RunKind kind, eng::Vec3 target, eng::Vec3 velocity, Wish& wish);

  Leg leg_ = Leg::RunIn;
  RunKind kind_ = RunKind::Guns;
  eng::Ref<const eng::GameObject> target_;
  GunLayout guns_;
  eng::Vec3 aimIntegral_;  // a gun run's aim error summed over time
  bool released_ = false;  // the attack leg's weapon has left
};

}  // namespace autopilot
