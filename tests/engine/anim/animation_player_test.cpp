/*
 * Plays clips on small scenes and reads the moved transforms back. A test starts a clip with play,
 * then moves its time either directly with set_time or through the scene's fixed steps, and
 * compares the leg's local pose with the values of the keys. The last test goes through a JSON
 * template instead of Rig, to cover how a track finds its target by name and how each instance
 * gets its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/anim/animation_player.h"
#include "engine/content/asset_library.h"
#include "engine/core/scene.h"

using namespace eng;

namespace {

void expect_near(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A gear leg that swings up 90 degrees about z and slides 1 m up over 2 s ("Takeoff"), and the
// reverse ("Land") with keys given out of order.
struct Rig {
  Scene scene;
  GameObject* root = nullptr;
  Transform* leg = nullptr;
  AnimationPlayer* anim = nullptr;
  Rig() {
    // The player sits on the parent while its tracks point at the child's transform, so the scene
    // holding both must live as long as the player is used.
    root = &scene.create_object("Plane");
    leg = &scene.create_object("Leg", &root->transform()).transform();
    anim = root->add_component<AnimationPlayer>();
    AnimClip up{"Takeoff", {}};
    // A track lists its target, then position keys, then rotation keys in degrees; each key is a
    // time in seconds and a value.
    up.tracks.push_back({leg, {{0, {0, 0, 0}}, {2, {0, 1, 0}}}, {{0, {0, 0, 0}}, {2, {0, 0, 90}}}});
    AnimClip down{"Land", {}};
    down.tracks.push_back({leg, {{2, {0, 0, 0}}, {0, {0, 1, 0}}}, {}});
    anim->clips = {up, down};
  }
};

TEST(AnimationPlayer, PosesFollowTheKeysAndHoldBeyondThem) {
  struct Case {
    float time;
    Vec3 position;
    float angle_z;
  };
  // Values run linearly between keys: 0.5 s is a quarter of 2 s, so 0.25 m and 22.5 degrees. 5 s
  // is past the last key and holds its pose.
  const Case cases[] = {{0, {0, 0, 0}, 0}, {0.5f, {0, 0.25f, 0}, 22.5f}, {1, {0, 0.5f, 0}, 45},
                        {2, {0, 1, 0}, 90}, {5, {0, 1, 0}, 90}};
  for (const Case& c : cases) {
    Rig rig;
    ASSERT_TRUE(rig.anim->play("Takeoff"));
    rig.anim->set_time(c.time);
    expect_near(rig.leg->local_position(), c.position, "position");
    EXPECT_NEAR(Quat::angle(rig.leg->local_rotation(), Quat::euler(0, 0, c.angle_z)), 0.0f, 0.05f) << c.time;
  }
}

TEST(AnimationPlayer, JumpingToTheEndShowsTheFinalPoseAndStops) {
  Rig rig;
  rig.anim->play("Takeoff");
  EXPECT_TRUE(rig.anim->is_playing());
  rig.anim->set_time(2);
  EXPECT_FALSE(rig.anim->is_playing());
  expect_near(rig.leg->local_position(), {0, 1, 0}, "end pose");
  // Keys listed out of order still play in time order.
  rig.anim->play("Land");
  expect_near(rig.leg->local_position(), {0, 1, 0}, "start of Land");
  // In listed order the last key would be the one for 0 s, leaving the leg at 1 m; in time order
  // it is the one for 2 s, at 0.
  rig.anim->set_time(2);
  expect_near(rig.leg->local_position(), {0, 0, 0}, "end of Land");
}

TEST(AnimationPlayer, PlaysForItsLengthInFixedSteps) {
  Rig rig;
  rig.scene.run_fixed_step();  // the player starts
  rig.anim->play("Takeoff");
  int steps = 0;
  // The bound turns a clip that never ends into a failed count instead of a hang.
  while (rig.anim->is_playing() && steps < 1000) {
    rig.scene.run_fixed_step();
    ++steps;
  }
  EXPECT_NEAR(steps, 100, 1) << "2 s at 0.02 s a step";
  expect_near(rig.leg->local_position(), {0, 1, 0}, "end pose");
  EXPECT_EQ(rig.anim->current()->name, "Takeoff") << "the clip last played stays current";
}

TEST(AnimationPlayer, UnknownClipChangesNothing) {
  Rig rig;
  rig.anim->play("Takeoff");
  rig.anim->set_time(1);
  EXPECT_FALSE(rig.anim->play("Open"));
  EXPECT_TRUE(rig.anim->is_playing());
  EXPECT_FLOAT_EQ(rig.anim->time(), 1.0f);
  EXPECT_EQ(rig.anim->find("Open"), nullptr);
}

TEST(AnimationPlayer, ClipsComeFromContentAndCopiesMoveTheirOwnParts) {
  register_anim_components(TypeRegistry::global());
  auto dir = std::filesystem::temp_directory_path() / ("propwash_anim_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is loaded.
  std::ofstream(dir / "templates" / "bay.json") << R"({
    "name": "Bay",
    "components": [{"type": "AnimationPlayer", "clips": [
      {"name": "Open", "tracks": [{"target": {"ref": "Door"},
                                   "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [80, 0, 0]}]}]}]}],
    "children": [{"name": "Door"}]
  })";
  AssetLibrary library(dir);
  std::vector<ContentError> errors;
  const GameObject* proto = library.load_template("bay", &errors);
  ASSERT_NE(proto, nullptr) << (errors.empty() ? "" : errors[0].to_string());
  Scene live;
  GameObject& a = live.instantiate(*proto, {}, Quat::identity());
  GameObject& b = live.instantiate(*proto, {}, Quat::identity());
  a.get_component<AnimationPlayer>()->play("Open");
  a.get_component<AnimationPlayer>()->set_time(1);
  // Only a was played. Had its track kept pointing at the template's own Door, this door would not
  // have turned; b's door must stay at rest.
  EXPECT_NEAR(Quat::angle(a.transform().find("Door")->local_rotation(), Quat::euler(80, 0, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(Quat::angle(b.transform().find("Door")->local_rotation(), Quat::identity()), 0.0f, 0.05f);
  std::filesystem::remove_all(dir);
}

}  // namespace
