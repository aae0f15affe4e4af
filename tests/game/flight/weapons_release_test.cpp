// Guns' five-step cycle and the release of rockets, bombs and torpedoes, with what the player's
// release button, reload ring and ammunition label are asked to show.
#include <gtest/gtest.h>

#include <set>

#include "game/combat/weapons/bullet.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// A player's fighter flying level along +z at 300 m; the release button's state in the record.
struct Range {
  World w;
  Airplane& a;
  // The one step at the end activates the aircraft, so each test starts with a flying fighter.
  // Gear, speed and throttle are set before it.
  Range() : a(w.player("planes/test/fighter", {0, 300, 0})) {
    a.SetGearUp();
    a.Body()->set_velocity({0, 0, 100});
    a.control.throttle = 0.6f;
    w.step();
  }
  const WeaponButtonState& button() const { return w.gc->weaponButton; }
  // The record's fields are optional and stay empty until something is asked of the button. A
  // button never told otherwise counts as ready and not reloading, while the fill of -1 and the
  // text "<unset>" are values a real display would not give.
  bool ready() const { return button().ready.value_or(true); }
  bool reloading() const { return button().reloading.value_or(false); }
  float fill() const { return button().reloadFill.value_or(-1); }
  std::string ammo() const { return button().ammo.value_or("<unset>"); }
  // New objects carrying T since the last call.
  template <class T>
  std::vector<T*> fresh(std::set<uint64_t>& seen) {
    // Objects are remembered by instance id and not by address, since the address of a destroyed
    // object can be used again for a new one. The ids go into the caller's set, so a second call
    // returns only what was made in between.
    std::vector<T*> out;
    for (T* t : w.scene.find_objects_of_type<T>())
      if (seen.insert(t->instance_id()).second) out.push_back(t);
    return out;
  }
};

TEST(Guns, EachGunFiresAtItsPhaseOfTheFiveStepCycle) {
  Range r;
  std::set<uint64_t> seen;
  r.a.gunOnTouch = true;
  // Which guns fired in each of the first 12 steps (by the side the round left from).
  std::vector<std::string> pattern;
  for (int k = 0; k < 12; ++k) {
    r.w.step();
    std::string fired;
    for (Bullet* b : r.fresh<Bullet>(seen)) {
      // The wing guns sit more than a metre to either side and the aircraft flies along x = 0, so
      // the round's x alone tells which gun fired it.
      float x = b->transform().position().x;
      fired += x < -1 ? "L" : (x > 1 ? "R" : "N");
      EXPECT_EQ(b->self.get(), &r.a);
      EXPECT_EQ(b->strength, r.a.bStrength);
    }
    pattern.push_back(fired);
  }
  // Step k has phase k % 5. Step 7 is phase 2 and fires the left gun; step 9 is phase 4 and fires
  // the right one, with the nose gun following at step 10. A whole cycle is N, nothing, L,
  // nothing, R.
  const std::vector<std::string> expected = {"N", "", "L", "", "R", "N", "", "L", "", "R", "N", ""};
  EXPECT_EQ(pattern, expected) << "phases 0 (nose), 2 (left) and 4 (right)";
  // Sound and muzzle flashes belong to the view, which is checked after a drawn frame and not
  // after a physics step alone.
  r.w.frame();
  const AirplaneView& view = view_of(r.a);
  EXPECT_TRUE(view.GAudio->is_playing());
  EXPECT_TRUE(view.GunFire[0]->game_object().active_self());
  r.a.gunOnTouch = false;
  r.w.step();
  r.w.frame();
  EXPECT_FALSE(view.GAudio->is_playing());
  EXPECT_FALSE(view.GunFire[1]->game_object().active_self());
  // With the step above, this covers eleven steps, more than two whole cycles, so a gun still
  // firing at any phase would be caught.
  r.w.step(10);
  EXPECT_TRUE(r.fresh<Bullet>(seen).empty());
}

TEST(Rockets, FourLeaveFiveStepsApartThenTheSalvoReloadsFor300Steps) {
  Range r;
  r.a.control.sec_weapon = 1;
  std::set<uint64_t> seen;
  std::vector<int> release_steps;
  std::vector<float> sides;
  // 316 steps run from 0 to 315. The fourth rocket leaves at step 15 and the reload takes 300, so
  // the first of the next salvo leaves on the very last step.
  for (int k = 0; k < 316; ++k) {
    r.a.control.bombdrop = true;  // held: a request every step
    r.w.step();
    for (Rocket* rk : r.fresh<Rocket>(seen)) {
      release_steps.push_back(k);
      // Taken in the aircraft's own frame, where a negative x is the left side.
      sides.push_back(r.a.transform().inverse_transform_point(rk->transform().position()).x);
      EXPECT_EQ(rk->strength, 100 * r.a.bStrength);
      EXPECT_EQ(rk->self.get(), &r.a);
      if (k == 15) {
        EXPECT_FALSE(r.ready()) << "the salvo is spent";
        EXPECT_TRUE(r.reloading());
      }
    }
    if (k == 100) {
      // The ring shows the part of the 300-step reload given by the step counter, so it must agree
      // with bombCount in the middle of a reload.
      EXPECT_NEAR(r.fill(), r.a.bombCount / 300.0f, 1e-6f);
    }
  }
  EXPECT_EQ(release_steps, (std::vector<int>{0, 5, 10, 15, 315}));
  ASSERT_GE(sides.size(), 2u);
  EXPECT_LT(sides[0], 0) << "the rack's side flips before every rocket";
  EXPECT_GT(sides[1], 0);
  EXPECT_TRUE(r.ready()) << "ready again";
  EXPECT_FALSE(r.reloading());
  EXPECT_EQ(r.a.rocketAmmo, 3);
  EXPECT_EQ(r.ammo(), "3") << "the count after the first rocket of the new salvo";
}

TEST(Rockets, LeaveWithTheAircraftsVelocityLessOneMetrePerSecondUp) {
  Range r;
  r.a.control.sec_weapon = 1;
  r.a.control.bombdrop = true;
  // Read before the release, and fixed_update() is then called directly. A full step would also
  // let gravity and the engine change both velocities, and the difference of 1 m/s could not be
  // checked so closely.
  Vec3 v = r.a.Body()->velocity();
  r.a.fixed_update();  // the release alone, before the physics moves anything
  auto rockets = r.w.scene.find_objects_of_type<Rocket>();
  ASSERT_EQ(rockets.size(), 1u);
  Vec3 rv = rockets[0]->get_component<eng::Rigidbody>()->velocity();
  EXPECT_NEAR(rv.y, v.y - 1, 0.05f);
  EXPECT_NEAR(rv.z, v.z, 1.0f);
}

TEST(Bombs, OneWeaponThenAReloadAndRequestsMeanwhileAreDropped) {
  struct Case {
    int weapon;
    int spacing;
  };
  // Weapons 2 and 3 reload in 300 steps and weapon 5 in 10. Each case gets a new Range, so no
  // reload carries over.
  for (Case c : {Case{3, 300}, Case{2, 300}, Case{5, 10}}) {
    SCOPED_TRACE(c.weapon);
    Range r;
    r.a.control.sec_weapon = c.weapon;
    std::set<uint64_t> seen;
    // Counts bombs and torpedoes together, so the same check serves whichever kind a weapon number
    // releases.
    auto released = [&] { return r.fresh<Bomb>(seen).size() + r.fresh<Torpedo>(seen).size(); };
    r.a.control.bombdrop = true;
    r.w.step();
    EXPECT_EQ(released(), 1u);
    EXPECT_EQ(r.ammo(), "0");
    EXPECT_FALSE(r.ready());
    // Requests during the reload are not kept for later.
    r.a.control.bombdrop = true;
    // Runs five steps past the end of the reload. A request that had been kept would release a
    // second weapon within them, so a count of 0 shows it was dropped; the fresh request below
    // then works at once.
    r.w.step(c.spacing + 5);
    EXPECT_EQ(released(), 0u);
    r.a.control.bombdrop = true;
    r.w.step();
    EXPECT_EQ(released(), 1u);
  }
}

TEST(Bombs, CarryStrengthOwnerVelocityAndRotation) {
  Range r;
  r.a.control.sec_weapon = 3;
  r.a.control.bombdrop = true;
  Vec3 v = r.a.Body()->velocity();
  r.a.fixed_update();
  auto bombs = r.w.scene.find_objects_of_type<Bomb>();
  ASSERT_EQ(bombs.size(), 1u);
  Bomb& b = *bombs[0];
  EXPECT_EQ(b.strength, 500 * r.a.bStrength);
  EXPECT_EQ(b.self.get(), &r.a);
  // The release point is moved from the aircraft's origin only along its own up axis, by the
  // rack's y; no other part of BombRack enters the expected place.
  Vec3 rack = r.a.transform().position() + r.a.transform().up() * r.a.BombRack.y;
  EXPECT_NEAR(Vec3::distance(b.transform().position(), rack), 0, 1e-3f);
  EXPECT_NEAR(Vec3::distance(b.get_component<eng::Rigidbody>()->velocity(), v), 0, 1e-3f);
  EXPECT_NEAR(eng::Quat::angle(b.transform().rotation(), r.a.transform().rotation()), 0, 0.01f);
}

TEST(Bombs, NothingToReleaseForWeaponsZeroFourAndSix) {
  for (int weapon : {0, 4, 6}) {
    Range r;
    r.a.control.sec_weapon = weapon;
    r.a.control.bombdrop = true;
    r.w.step();
    // A counter left at 0 means no reload was started. The request is still used up, so it cannot
    // fire later if the player switches to another weapon.
    EXPECT_EQ(r.a.bombCount, 0) << weapon;
    EXPECT_TRUE(r.w.scene.find_objects_of_type<Bomb>().empty());
    EXPECT_TRUE(r.w.scene.find_objects_of_type<Rocket>().empty());
    EXPECT_FALSE(r.a.control.bombdrop);
  }
}

}  // namespace
