/*
 * Builds small object trees by hand and checks the scene operations on them: copying from a
 * template scene into a live one, looking objects up, destroying them, clearing for a load and
 * converting between local and world space. The copying tests turn on one rule: a reference to
 * something inside the copied set moves to the copy, and a reference to anything outside it keeps
 * its target.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace eng;

namespace {

// The tests point muzzle into the copied tree and bullet_template outside it, so one copy shows
// both treatments of a reference.
struct Gun : Behaviour {
  int rounds = 10;
  Ref<Transform> muzzle;
  Ref<GameObject> bullet_template;
  static void declare_fields(Fields<Gun>& f) {
    f.add("rounds", &Gun::rounds);
    f.add("muzzle", &Gun::muzzle);
    f.add("bullet_template", &Gun::bullet_template);
  }
};

// Has no data or behaviour and serves only as a type to search for.
struct Marker : Component {};

void expect_near(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same type is added to the global registry repeatedly under one
  // name.
  void SetUp() override { TypeRegistry::global().add<Gun>("TestGun"); }
  // The flag makes this a scene of prototypes, whose objects do not wake; the scene below is an
  // ordinary one.
  Scene templates{true};
  Scene live;
};

TEST_F(SceneTest, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
  GameObject& bullet = templates.create_object("Bullet");
  GameObject& plane = templates.create_object("Plane");
  plane.tag = "AirR";
  plane.set_layer(8);
  GameObject& nose = templates.create_object("Nose", &plane.transform());
  nose.transform().set_local_position({0, 0, 3});
  Gun* gun = plane.add_component<Gun>();
  gun->rounds = 42;
  gun->muzzle = &nose.transform();
  gun->bullet_template = &bullet;

  GameObject& copy = live.instantiate(plane, {100, 50, 0}, Quat::euler(0, 90, 0));
  Gun* g = copy.get_component<Gun>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->rounds, 42);
  EXPECT_EQ(copy.tag, "AirR");
  EXPECT_EQ(copy.layer(), 8);
  ASSERT_TRUE(g->muzzle);
  EXPECT_EQ(&g->muzzle->game_object(), &copy.transform().find("Nose")->game_object()) << "inner reference remapped";
  EXPECT_EQ(g->bullet_template.get(), &bullet) << "outer reference kept";
  // The nose sits at (0, 0, 3) in the plane; the turn of 90 about y takes that to (3, 0, 0), and
  // the plane's position adds (100, 50, 0).
  expect_near(g->muzzle->position(), {103, 50, 0});
  EXPECT_TRUE(copy.active_in_hierarchy());
  EXPECT_FALSE(copy.is_template());
  // The template itself is untouched and never woke.
  EXPECT_EQ(gun->muzzle.get(), &nose.transform());
  EXPECT_FALSE(gun->is_active_and_enabled());
}

TEST_F(SceneTest, InstantiatingAComponentReturnsTheMatchingCopy) {
  GameObject& t = templates.create_object("T");
  t.add_component<Gun>()->rounds = 1;
  Gun* second = t.add_component<Gun>();
  second->rounds = 2;
  // Two components of the same type make the match visible: returning simply the first Gun of the
  // copy would give 1 round instead of 2.
  Gun* copy = live.instantiate(*second, {}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rounds, 2);
}

TEST_F(SceneTest, ReferencesToDestroyedObjectsReadNullAndSlotsAreNotConfused) {
  Ref<GameObject> a = &live.create_object("a");
  live.destroy_immediate(a.get());
  EXPECT_FALSE(a);
  Ref<GameObject> b = &live.create_object("b");  // likely reuses a's slot
  // Asked again now that b exists: if b took over the slot, a reference that remembered only the
  // slot would come back to life and lead to b.
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_FALSE(a == b);
}

TEST_F(SceneTest, FindersSkipInactiveAndPendingObjects) {
  GameObject& a = live.create_object("A");
  a.tag = "WP";
  GameObject& b = live.create_object("B");
  b.tag = "WP";
  b.add_component<Marker>();
  GameObject& c = live.create_object("C", &b.transform());
  c.add_component<Marker>();
  EXPECT_EQ(live.find_game_objects_with_tag("WP").size(), 2u);
  EXPECT_EQ(live.find_objects_of_type<Marker>().size(), 2u);
  EXPECT_EQ(live.find_objects_of_type<GameObject>().size(), 3u);
  EXPECT_EQ(live.find("B/C"), &c);
  // A bare name also finds a nested object, not just a root.
  EXPECT_EQ(live.find("C"), &c);
  // Switching B off hides C with it, so neither Marker is found below unless inactive objects are
  // asked for.
  b.set_active(false);
  EXPECT_EQ(live.find_with_tag("WP"), &a);
  EXPECT_EQ(live.find_object_of_type<Marker>(), nullptr);
  EXPECT_EQ(live.find_objects_of_type<Marker>(true).size(), 2u);
  EXPECT_EQ(live.find("B/C"), nullptr);
  // Only requests the destruction; the object still exists until the end of the frame, but finders
  // must skip it from now on.
  live.destroy(&a);
  EXPECT_EQ(live.find_with_tag("WP"), nullptr);
  // B is inactive by now, hence the true. Both this search and the one towards the parents begin
  // at the object itself.
  EXPECT_EQ(b.get_component_in_children<Marker>(true), b.get_component<Marker>());
  EXPECT_EQ(c.get_component_in_parent<Marker>(), c.get_component<Marker>());
}

TEST_F(SceneTest, TransformsConvertBothWaysAndReparentingKeepsTheWorldPose) {
  GameObject& p = live.create_object("p");
  p.transform().set_position({10, 0, 0});
  p.transform().set_rotation(Quat::euler(0, 90, 0));
  p.transform().set_local_scale({2, 2, 2});
  GameObject& c = live.create_object("c", &p.transform());
  c.transform().set_local_position({0, 0, 1});
  // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
  // then (12, 0, 0).
  expect_near(c.transform().position(), {12, 0, 0});
  expect_near(p.transform().transform_point({0, 0, 1}), {12, 0, 0});
  expect_near(p.transform().inverse_transform_point({12, 0, 0}), {0, 0, 1});
  // Directions ignore the parent's scale of 2, so the result still has length 1.
  expect_near(p.transform().transform_direction(Vec3::forward()), Vec3::right());
  expect_near(p.transform().inverse_transform_direction(Vec3::right()), Vec3::forward());
  expect_near(c.transform().forward(), Vec3::right());
  c.transform().set_parent(nullptr);
  expect_near(c.transform().position(), {12, 0, 0});
  // Without a parent, the child has to carry the inherited scale itself to keep its size in the
  // world.
  expect_near(c.transform().local_scale(), {2, 2, 2});
  c.transform().set_parent(&p.transform());
  expect_near(c.transform().local_position(), {0, 0, 1});
  // Moving the parent moves the child and bumps its version.
  uint32_t v = c.transform().version();
  p.transform().set_position({0, 0, 0});
  EXPECT_NE(c.transform().version(), v);
  // The local offset is unchanged, so with the parent at the origin only its scaled and turned
  // part (2, 0, 0) remains.
  expect_near(c.transform().position(), {2, 0, 0});
  // look_at turns forward toward the target.
  GameObject& e = live.create_object("e");
  e.transform().look_at({0, 10, 10});
  expect_near(e.transform().forward(), Vec3{0, 1, 1}.normalized());
  // Self/world rotation.
  e.transform().set_rotation(Quat::euler(0, 90, 0));
  // The axis matters here: forward already points along world x, so the same turn about the world
  // axis would leave it unchanged.
  e.transform().rotate({-90, 0, 0}, Space::Self);  // pitch up about its own right axis
  expect_near(e.transform().forward(), Vec3::up());
}

TEST_F(SceneTest, SceneClearsKeepPersistentObjects) {
  GameObject& keep = live.create_object("bridge");
  live.dont_destroy_on_load(keep);
  live.create_object("junk");
  live.clear_for_load();
  // Counted with no frame in between, so the clear has to remove objects at once.
  ASSERT_EQ(live.object_count(), 1u);
  EXPECT_EQ(live.root_objects()[0], &keep);
}

TEST_F(SceneTest, GroupInstantiationRemapsReferencesBetweenRoots) {
  GameObject& target = templates.create_object("Target");
  GameObject& shooter = templates.create_object("Shooter");
  shooter.add_component<Gun>()->muzzle = &target.transform();
  // Both roots are copied in one call because two separate calls would leave muzzle on the
  // template's Target, which lies outside the shooter's own tree. The copies come back in the
  // order given.
  auto roots = live.instantiate_group({&target, &shooter});
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]->get_component<Gun>()->muzzle.get(), &roots[0]->transform());
}

}  // namespace
