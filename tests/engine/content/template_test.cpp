/*
 * Loads valid templates and checks the prototype trees that come out: field values, references,
 * overrides of instances and custom transform types. Each test gets its own library and live scene
 * from the TemplateTest fixture, loads by name through load(), and compares pointers to see where
 * references lead. Several tests then instantiate the prototype into the scene, because references
 * inside a template must follow the copy, while references to other templates must stay on the
 * prototypes. Expected numbers come from the "good" fixture files and have to change with them.
 */
#include <gtest/gtest.h>

#include "engine/content/asset_library.h"
#include "fixture_types.h"

using namespace eng;
using namespace fixture;

namespace {

// Compares with a tolerance, since positions and directions that went through rotations are seldom
// exact. A failure is reported at these lines, not at the caller's.
void expect_near(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

std::string all(const std::vector<ContentError>& errors) {
  std::string s;
  for (const auto& e : errors) s += e.to_string() + "\n";
  return s;
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    ASSERT_TRUE(library.add_template_root(kLevels, "levels"));
  }
  // Any reported error fails the test, even if a template came back. ASSERT_ macros can't be used
  // in a function that returns a value, so a missing template throws instead, which ends the test
  // before a null pointer is used.
  const GameObject& load(const char* name) {
    std::vector<ContentError> errors;
    const GameObject* t = library.load_template(name, &errors);
    EXPECT_TRUE(errors.empty()) << all(errors);
    if (!t) throw std::runtime_error(std::string("template did not load: ") + name);
    return *t;
  }
  AssetLibrary library{fixtures("good")};
  // Declared after the library so that it is destroyed first, while the prototypes that its copies
  // refer to still exist.
  Scene live;
};

TEST_F(TemplateTest, EveryFieldKindReadsThroughTheFieldSystem) {
  const GameObject& t = load("kinds");
  EXPECT_EQ(t.name, "kinds") << "a root without a name takes the file's";
  const Kinds* k = t.get_component<Kinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_FALSE(k->enabled());
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->count, -7);
  EXPECT_EQ(k->mode, Mode::Attack);
  // This is 2^53 + 1, which a double can't hold; it would round to 9007199254740992. The check
  // fails if integers are ever read by way of a double.
  EXPECT_EQ(k->big, 9007199254740993LL);
  EXPECT_FLOAT_EQ(k->speed, 2.5f);
  EXPECT_EQ(k->label, "<b>Hi</b>");
  EXPECT_EQ(k->uv, Vec2(0.5f, 1));
  EXPECT_EQ(k->offset, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(k->plane.w, 5);
  EXPECT_FLOAT_EQ(k->tint.r, 1);
  EXPECT_NEAR(k->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(k->tint2.b, 1);
  EXPECT_FLOAT_EQ(k->tint2.a, 1);
  // Checks the rotation by its effect, a quarter turn from forward to right. Comparing components
  // could fail for no reason, as a quaternion and its negative are the same rotation.
  expect_near(k->heading * Vec3::forward(), Vec3::right());
  EXPECT_NEAR(k->spin.w, 1, 1e-6f) << "quaternions are normalised";
  ASSERT_EQ(k->route.size(), 1u);
  EXPECT_EQ(k->route[0].point, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(k->route[0].radius, 50) << "a missing key keeps its default";
  EXPECT_EQ(k->route[0].msgs, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(k->slots, (std::array<int, 3>{4, 5, 0}));
  const GameObject* a = &t.transform().find("A")->game_object();
  const GameObject* b = &t.transform().find("A/B")->game_object();
  // An empty reference keeps its place in the list, so B stays at index 2 and is not moved up to
  // 1.
  ASSERT_EQ(k->refs.size(), 3u);
  EXPECT_EQ(k->refs[0].get(), a);
  EXPECT_EQ(k->refs[1].get(), nullptr);
  EXPECT_EQ(k->refs[2].get(), b);
  EXPECT_EQ(k->self_t.get(), &b->transform());
}

TEST_F(TemplateTest, ATreeWithReferencesInsideAndToOtherTemplates) {
  const GameObject& f = load("planes/fighter");
  EXPECT_TRUE(f.is_template());
  EXPECT_EQ(f.name, "Fighter");
  EXPECT_EQ(f.tag, "AirR");
  EXPECT_EQ(f.layer(), 8);
  expect_near(f.transform().local_position(), {0, 100, 0});
  expect_near(f.transform().local_scale(), {2, 2, 2});
  expect_near(f.transform().forward(), Vec3::right());
  EXPECT_FALSE(f.transform().find("Hook")->game_object().active_self());

  const Motor* m = f.get_component<Motor>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->power, 900);
  EXPECT_EQ(m->awakened, 0) << "prototypes never run";
  // The fighter's load already brought this template in. Asking for it by name must give that same
  // object, which the pointer checks below rely on.
  const GameObject* bullet = library.load_template("weapons/bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(m->bullet.get(), bullet);
  EXPECT_EQ(m->projectile.get(), bullet->get_component<Bullet>());
  EXPECT_EQ(m->root.get(), &f);
  EXPECT_EQ(m->body.get(), f.transform().find("Body"));

  // The gun is a copy of parts/gun with its second rotor overridden; its own references lead
  // into the copy, not into the parts/gun prototype.
  Transform* gun = f.transform().find("Body/Gun");
  ASSERT_NE(gun, nullptr);
  expect_near(gun->local_position(), {1, 0, 0});
  auto rotors = gun->game_object().get_components<Rotor>();
  ASSERT_EQ(rotors.size(), 2u);
  EXPECT_FLOAT_EQ(rotors[0]->rpm, 1200);
  EXPECT_FLOAT_EQ(rotors[1]->rpm, 450);
  EXPECT_EQ(rotors[0]->blade.get(), gun->find("Barrel"));
  EXPECT_EQ(rotors[1]->blade.get(), gun->find("Barrel/Tip"));
  EXPECT_EQ(m->gun.get(), rotors[1]) << "\"index\" picks the second Rotor";
  // The fighter's copy has 450 for this rotor. Finding 300 here shows that the override was not
  // written into the shared prototype.
  const GameObject& part = load("parts/gun");
  EXPECT_FLOAT_EQ(part.get_components<Rotor>()[1]->rpm, 300) << "the override changed only the copy";

  // A live copy: inner references follow the copy, template references stay on the prototypes.
  GameObject& copy = live.instantiate(f, {0, 0, 0}, Quat::identity());
  Motor* cm = copy.get_component<Motor>();
  // instantiate() has already called awake() once by the time it returns; the prototype's count
  // was 0.
  EXPECT_EQ(cm->awakened, 1);
  EXPECT_EQ(cm->root.get(), &copy);
  EXPECT_EQ(cm->gun.get(), copy.transform().find("Body/Gun")->game_object().get_components<Rotor>()[1]);
  EXPECT_EQ(cm->bullet.get(), bullet);
}

TEST_F(TemplateTest, LoadingTwiceGivesTheSamePrototype) {
  const GameObject* first = &load("planes/fighter");
  // Counted after the first load, so any object built by the second one would show up as a
  // difference.
  size_t objects = library.store().object_count();
  EXPECT_EQ(library.load_template("planes/fighter"), first);
  EXPECT_EQ(library.store().object_count(), objects);
}

TEST_F(TemplateTest, ATemplateThatNamesItselfGivesEveryCopyAPrototype) {
  const GameObject& c = load("weapons/cluster");
  const Bullet* b = c.get_component<Bullet>();
  ASSERT_TRUE(b->spawn);
  EXPECT_TRUE(b->spawn->is_template());
  EXPECT_EQ(b->owner.get(), &c) << "{\"ref\": \"\"} is the object's own root";
  // Copies (live, or inside other templates) keep referring to a prototype, never to themselves.
  GameObject& copy = live.instantiate(c, {0, 0, 0}, Quat::identity());
  const Bullet* cb = copy.get_component<Bullet>();
  ASSERT_TRUE(cb->spawn);
  EXPECT_TRUE(cb->spawn->is_template());
  EXPECT_EQ(cb->owner.get(), &copy);
  // Spawns from the reference held by a live copy, as a game would. The strength of 2 differs from
  // Bullet's default of 1, so it shows that loaded values came through.
  GameObject& second = live.instantiate(*cb->spawn, {0, 0, 0}, Quat::identity());
  EXPECT_EQ(second.get_component<Bullet>()->strength, 2);
  EXPECT_TRUE(second.get_component<Bullet>()->spawn->is_template());
}

// Templates that refer to each other are allowed, unlike templates that instance each other, which
// errors_test.cpp expects to fail as a cycle. Both loads must end up with the same two prototypes,
// so the pointers are compared crosswise.
TEST_F(TemplateTest, TemplatesMayReferToEachOther) {
  const GameObject& a = load("mutual/a");
  const GameObject& b = load("mutual/b");
  EXPECT_EQ(a.get_component<Bullet>()->spawn.get(), &b);
  EXPECT_EQ(b.get_component<Bullet>()->spawn.get(), &a);
}

TEST_F(TemplateTest, AnInstanceOverridesItsTemplate) {
  const GameObject& m = load("Levels/m01");
  EXPECT_EQ(m.name, "Mission01");
  Transform* enemy_t = m.transform().find("Enemy");
  ASSERT_NE(enemy_t, nullptr);
  const GameObject& enemy = enemy_t->game_object();
  EXPECT_EQ(enemy.tag, "AirG");
  EXPECT_EQ(enemy.layer(), 9);
  EXPECT_FALSE(enemy.active_self());
  expect_near(enemy.transform().local_position(), {5, 0, 0});
  expect_near(enemy.transform().local_scale(), {2, 2, 2});  // keys not given keep the template's values

  const Motor* motor = enemy.get_component<Motor>();
  EXPECT_EQ(motor->ai_state, 2);
  EXPECT_FLOAT_EQ(motor->power, 900);
  // Two reference rules meet here: leader, set by the override, leads to the mission's root, while
  // root, set inside the template, leads to the enemy copy.
  EXPECT_EQ(motor->leader.get(), &m) << "references in overrides are paths of the file that holds them";
  EXPECT_EQ(motor->root.get(), &enemy);

  auto rotors = enemy.transform().find("Body/Gun")->game_object().get_components<Rotor>();
  // Overrides stack. The mission changes the first rotor from the fighter's 1200 to 50, while the
  // second keeps the 450 that the fighter itself set over the 300 of parts/gun.
  EXPECT_FLOAT_EQ(rotors[0]->rpm, 50);
  EXPECT_FALSE(rotors[0]->enabled());
  EXPECT_FLOAT_EQ(rotors[1]->rpm, 450);
  expect_near(enemy.transform().find("Body/Gun/Barrel")->local_position(), {0, 0, 9});
  EXPECT_NE(enemy.get_component<Bullet>(), nullptr) << "an instance may add components";
  EXPECT_NE(enemy.transform().find("Extra"), nullptr) << "and children";
  // The mission root has a Motor of its own. Its 4 beside the enemy's 2 shows that the override
  // reached the right one.
  EXPECT_EQ(m.get_component<Motor>()->ai_state, 4);
}

TEST_F(TemplateTest, ATransformTypeReadsItsOwnFields) {
  const GameObject& p = load("ui/panel");
  // transform() gives a plain Transform, so the cast finds out whether the object was really built
  // with a Panel. It yields null if not.
  const auto* panel = dynamic_cast<const Panel*>(&p.transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->size, Vec2(200, 50));
  expect_near(panel->local_position(), {1, 2, 3});
  GameObject& copy = live.instantiate(p);
  // The child's transform must keep its type when copied. If instantiate() made a plain Transform,
  // this cast would give null and the size would be lost.
  const auto* label = dynamic_cast<const Panel*>(copy.transform().find("Label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->size, Vec2(10, 12));
}

}  // namespace
