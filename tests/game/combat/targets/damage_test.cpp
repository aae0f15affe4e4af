// The stand-alone damage component.
#include <gtest/gtest.h>

#include "engine/mesh/mesh_filter.h"
#include "engine/physics/colliders.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/targets/damage.h"
#include "support/flight_scenes.h"

using namespace flight_test;

namespace {

// Follows blood from 100 through 70 to 0, with one hit refused in between, and checks the health
// bar, the camera and the model swap along the way.
TEST(Damage, NoThresholdAndTheBarFollowsUntilTheWreckShows) {
  World w;
  eng::GameObject& house = w.scene.create_object("House");
  house.add_component<eng::MeshFilter>();
  house.add_component<eng::MeshCollider>();
  eng::GameObject& live = w.scene.create_object("Intact", &house.transform());
  eng::GameObject& dead = w.scene.create_object("Wreck", &house.transform());
  // Hidden by hand at the start, so finding it active at the end shows that the last hit swapped
  // the models.
  dead.set_active(false);
  Damage* d = house.add_component<Damage>();
  d->type = 5;
  d->live = &live.transform();
  d->dead = &dead.transform();
  w.step();
  d->Hit(30);
  EXPECT_EQ(d->blood, 70);
  // The fallback of -1 makes an unset bar fail. That matters most at death, where the bar must
  // hold 0 and not be empty.
  EXPECT_NEAR(w.gc->enemyHealth.value_or(-1), 0.7f, 1e-6f);
  EXPECT_EQ(w.cam->bomb.get(), &house.transform());
  EXPECT_EQ(d->hitcount, 1);
  d->isInvincible = true;
  d->Hit(30);
  EXPECT_EQ(d->blood, 70);
  d->isInvincible = false;
  // Exactly what is left: 70 - 70 = 0 is enough to destroy it.
  d->Hit(70);
  EXPECT_TRUE(d->isDead);
  EXPECT_EQ(w.gc->enemyHealth.value_or(-1), 0.0f);
  EXPECT_FALSE(live.active_self());
  EXPECT_TRUE(dead.active_self());
  EXPECT_FALSE(house.get_component<eng::MeshCollider>()->enabled());
}

// The same Hit on the player's own aircraft has to reach the bullet holes and leave the enemy's
// bar unset.
TEST(Damage, OnThePlayersAircraftItShowsBulletHoles) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
  Damage* d = a.game_object().add_component<Damage>();
  w.step();
  d->Hit(5);
  EXPECT_EQ(w.gc->bulletHoles[0], 1.0f);
  EXPECT_FALSE(w.gc->enemyHealth) << "nor the enemy's health bar";
  EXPECT_EQ(w.cam->bomb.get(), nullptr) << "the player's own damage does not move the camera";
}

}  // namespace
