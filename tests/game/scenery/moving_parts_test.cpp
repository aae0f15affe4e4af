// Small effects on aircraft and things in the world: the shadow under an aircraft, the tyre
// smoke's short burst, the sound of particle bursts, spinning parts, drifting objects and the
// radio icon's frames, and landmarks set down on the ground.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/record/flight_record.h"
#include "game/record/physics_layers.h"
#include "game/scenery/ground_snap.h"
#include "game/scenery/object_transform.h"
#include "game/scenery/particle_sound.h"
#include "game/scenery/plane_shadow.h"
#include "game/scenery/radio_image.h"
#include "game/scenery/rotate.h"
#include "game/scenery/tiresmoke.h"
#include "scenery_scene.h"
#include "support/physics_scenes.h"

using namespace scenery_test;
using eng::Quat;
using eng::Vec3;

namespace {

// An aircraft-like parent, and its shadow offset 2 m to its right and 1 m behind.
struct ShadowRig {
  SceneryScene s;
  eng::GameObject& plane = s.scene.create_object("Plane");
  eng::GameObject& shadow = s.scene.create_object("Shadow", &plane.transform());
  PlaneShadow* ps = nullptr;
  ShadowRig() {
    eng::test::ground(s.scene, 12.0f, Layers::Ground, 2000);
    plane.transform().set_position_and_rotation({100, 80, 50}, Quat::euler({0, 90, 0}));  // heading east
    shadow.transform().set_local_position({2, 0, -1});
    ps = shadow.add_component<PlaneShadow>();
  }
};

TEST(PlaneShadow, LiesOnTheGroundBelowWithItsOffsetInTheAircraftsAxes) {
  ShadowRig r;
  r.s.frame();
  const eng::Transform& t = r.shadow.transform();
  // East-bound: the right is south (-z), behind is west (-x).
  EXPECT_NEAR(t.position().x, 99, 1e-3f);
  EXPECT_NEAR(t.position().z, 48, 1e-3f);
  EXPECT_NEAR(t.position().y, 12, 1e-3f) << "on the ground's top";
  EXPECT_NEAR(r.ps->height, 68, 1e-3f);
  EXPECT_NEAR(Vec3::dot(t.forward(), Vec3::up()), 1, 1e-4f) << "facing along the ground's normal";
  EXPECT_NEAR(Vec3::dot(t.up(), Vec3::right()), 1, 1e-4f) << "its up along the aircraft's heading";
  // It follows the aircraft frame by frame.
  r.plane.transform().set_position({300, 40, 50});
  r.s.frame();
  EXPECT_NEAR(t.position().x, 299, 1e-3f);
}

TEST(PlaneShadow, KeepsItsLastPlacementWithNothingBelow) {
  ShadowRig r;
  r.s.frame();
  const Vec3 offset = r.shadow.transform().position() - r.plane.transform().position();
  r.plane.transform().set_position({5000, 80, 50});  // past the ground's edge: the ray finds nothing
  r.s.frame();
  // Not placed again: it rides along with the aircraft as it was.
  Vec3 now = r.shadow.transform().position() - r.plane.transform().position();
  EXPECT_NEAR((now - offset).magnitude(), 0, 1e-3f);
}

eng::ParticleEmitter& Emitter(eng::Scene& scene, eng::ParticleSettings settings) {
  eng::GameObject& go = scene.create_object("Effect");
  auto* e = go.add_component<eng::ParticleEmitter>();
  e->set_settings(settings);
  return *e;
}

TEST(Tiresmoke, EmitsForAFifthOfASecondThenLetsThePuffsLive) {
  SceneryScene s;
  eng::ParticleSettings puffs;
  puffs.play_on_awake = false;
  puffs.looping = true;
  puffs.rate = 100;
  puffs.lifetime = {1, 1};
  eng::ParticleEmitter& e = Emitter(s.scene, puffs);
  e.game_object().add_component<Tiresmoke>();
  s.frame(5);  // 0.1 s
  EXPECT_TRUE(e.is_emitting());
  s.frame(6);  // 0.22 s
  EXPECT_FALSE(e.is_emitting());
  int out = e.particle_count();
  EXPECT_GE(out, 15);
  EXPECT_LE(out, 25);
  s.frame(10);
  EXPECT_EQ(e.particle_count(), out) << "no new puffs; the others live on";
}

TEST(ParticleSound, PlaysWhenABurstAddsParticles) {
  SceneryScene s;
  eng::ParticleSettings bursts;
  bursts.play_on_awake = false;
  bursts.rate = 0;
  bursts.lifetime = {0.5f, 0.5f};
  eng::ParticleEmitter& e = Emitter(s.scene, bursts);
  auto* voice = e.game_object().add_component<eng::AudioSource>();
  voice->set_play_on_awake(false);
  voice->set_loop(true);
  voice->set_clip(eng::make_clip("test/bang", 8000, 1, std::vector<float>(8000, 0.0f)));
  auto* sound = e.game_object().add_component<ParticleSound>();
  sound->XAudio = voice;
  s.frame(3);
  EXPECT_FALSE(voice->is_playing()) << "nothing emitted";
  e.emit(8);
  s.frame();
  EXPECT_TRUE(voice->is_playing());
  EXPECT_EQ(sound->lastAlive, 8);
  voice->stop();
  s.frame(40);
  EXPECT_EQ(e.particle_count(), 0);
  EXPECT_FALSE(voice->is_playing()) << "the same particles, then fewer: no new burst";
  e.emit(1);
  s.frame();
  EXPECT_TRUE(voice->is_playing());
}

TEST(Rotate, TurnsByAxisTimesMinus1500DegreesPerSecond) {
  SceneryScene s;
  eng::GameObject& radar = s.scene.create_object("Radar");
  radar.add_component<Rotate>()->Axis = {0, 0.01f, 0};
  s.update_only(1.0f);
  EXPECT_NEAR(eng::mathf::delta_angle(0, radar.transform().local_euler_angles().y), -15, 1e-3f);
  s.update_only(0.5f);
  EXPECT_NEAR(eng::mathf::delta_angle(0, radar.transform().local_euler_angles().y), -22.5f, 1e-3f);
  s.update_only(0);
  EXPECT_NEAR(eng::mathf::delta_angle(0, radar.transform().local_euler_angles().y), -22.5f, 1e-3f) << "paused";
}

TEST(ObjectTransform, DriftsByItsStepOrRidesWithThePlayer) {
  flight_test::World w;
  Airplane& player = w.player("planes/test/fighter", {-300, 150, 0});
  eng::GameObject& clouds = w.scene.create_object("Clouds");
  clouds.transform().set_position({0, 900, 0});
  clouds.add_component<ObjectTransform>()->mov = {0.02f, 0, -0.01f};
  eng::GameObject& weather = w.scene.create_object("Weather");
  weather.add_component<ObjectTransform>()->linkPlayer = true;
  w.step(50);
  EXPECT_NEAR(clouds.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(clouds.transform().position().z, -0.5f, 1e-4f);
  EXPECT_NEAR(clouds.transform().position().y, 900, 1e-4f);
  // The weather was moved before the aircraft's step, so it is one step behind the aircraft.
  Vec3 before = player.transform().position();
  w.step();
  EXPECT_NEAR((weather.transform().position() - before).magnitude(), 0, 1e-4f);
}

TEST(RadioImage, CountsThroughFourFramesPerCycle) {
  SceneryScene s;
  eng::SpriteLibrary& lib = eng::SpriteLibrary::global();
  eng::GameObject& go = s.scene.create_object("Radio");
  auto* image = go.add_component<eng::Image>();
  auto* radio = go.add_component<RadioImage>();
  const uint8_t px[4] = {255, 255, 255, 255};
  for (int k = 0; k < 4; ++k) radio->ui_icon.push_back(lib.add("test_radio" + std::to_string(k), 1, 1, px));
  radio->cycle = 1;  // 30 steps, 7.5 per frame
  std::vector<int> counts, frames;
  for (int k = 0; k < 32; ++k) {
    s.step();
    counts.push_back(radio->radioCount);
    frames.push_back(radio->Frame());
  }
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[28], 29) << "the count runs up to cycle x 30 - 1";
  EXPECT_EQ(counts[29], 0) << "and starts again";
  EXPECT_EQ(counts[30], 1);
  const std::vector<int> first_cycle(frames.begin(), frames.begin() + 29);
  const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
  EXPECT_EQ(first_cycle, expected);
  EXPECT_EQ(image->sprite, radio->ui_icon[static_cast<size_t>(frames.back())]);
}

// A terrain 2 km square with its centre at x = 1000: a 40 m shelf on its west half, a basin 20 m
// under the sea on its east half. A landmark stands on the shelf, on the sea over the basin, and
// where no terrain is named it stays where the map put it.
TEST(GroundSnap, SetsItsObjectOnTheGroundOrOnTheSea) {
  SceneryScene s;
  eng::GameObject& land = s.scene.create_object("Terrain");
  land.transform().set_position({1000, 0, 0});
  eng::Terrain* terrain = land.add_component<eng::Terrain>();
  eng::TerrainDesc desc;
  desc.size = 2000;
  desc.resolution = 65;
  desc.max_height = 0;
  desc.island = false;
  desc.flats = {{{-500, 0}, {900, 1800}, 0, 40, false, 50}, {{500, 0}, {900, 1800}, 0, -20, false, 50}};
  std::string error;
  ASSERT_TRUE(terrain->set_desc(desc, &error)) << error;
  struct Case {
    eng::Vec3 at;
    bool snapped;
    float offset, y;
  } cases[] = {{{600, 300, 100}, true, 0, 40},  {{580, -50, -300}, true, -1.5f, 38.5f},
               {{1500, 80, 0}, true, 0, 0},     {{1400, 80, 200}, true, 12, 12},
               {{600, 300, 100}, false, 5, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE("at x " + std::to_string(c.at.x) + ", offset " + std::to_string(c.offset));
    eng::GameObject& landmark = s.scene.create_object("Landmark");
    landmark.set_active(false);
    landmark.transform().set_position(c.at);
    GroundSnap* snap = landmark.add_component<GroundSnap>();
    if (c.snapped) snap->terrain = terrain;
    snap->offset = c.offset;
    landmark.set_active(true);
    const eng::Vec3 p = landmark.transform().position();
    EXPECT_NEAR(p.y, c.y, 0.01f);
    EXPECT_EQ(p.x, c.at.x) << "only the height changes";
    EXPECT_EQ(p.z, c.at.z);
  }
}

}  // namespace
