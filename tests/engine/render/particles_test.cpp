/*
 * Drives particle emitters through a headless engine and checks how many particles live, where
 * they are and how they look. Rig owns the engine and places one emitter in its scene; a test
 * chooses the settings, steps whole frames and compares the result. Because a headless frame has a
 * fixed length, expected counts can be worked out exactly by hand. Presets are also read from JSON
 * with overrides.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particles.h"
#include "engine/render/register.h"

using namespace eng;

namespace {

ParticleSettings steady(float rate) {
  ParticleSettings s;
  s.rate = rate;
  // 0.99 lies between 49 frames (0.98 s) and 50 frames (1.00 s), so rounding in the summed age
  // cannot move the frame of death.
  s.lifetime = {0.99f, 0.99f};  // dies on the 50th frame of 0.02 s
  s.max_particles = 1000;
  s.play_on_awake = false;
  return s;
}

struct Rig {
  Engine engine;
  ParticleEmitter* e = nullptr;
  explicit Rig(const ParticleSettings& s, Vec3 at = {}) {
    engine.set_headless(true);
    GameObject& go = engine.scene().create_object("Effect");
    go.transform().set_position(at);
    e = go.add_component<ParticleEmitter>();
    e->set_settings(s);
  }
  // Headless frames advance one fixed step each, so the zero passed as elapsed time does not hold
  // the particles still.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0);
  }
};

}  // namespace

TEST(Particles, EmitRespectsTheMaximumAndLivesRunOut) {
  ParticleSettings s = steady(0);
  s.max_particles = 5;
  Rig r(s);
  r.e->emit(3);
  EXPECT_EQ(r.e->particle_count(), 3);
  // Only 2 of these 10 fit under the maximum of 5. The emitter was never played, so it counts as
  // alive through its particles alone.
  r.e->emit(10);
  EXPECT_EQ(r.e->particle_count(), 5);
  EXPECT_FALSE(r.e->is_emitting());
  EXPECT_TRUE(r.e->is_alive());
  r.frames(49);  // 0.98 s
  EXPECT_EQ(r.e->particle_count(), 5);
  r.frames(1);
  EXPECT_EQ(r.e->particle_count(), 0);
  EXPECT_FALSE(r.e->is_alive());
}

TEST(Particles, RateBurstsAndCycles) {
  ParticleSettings s = steady(25);  // half a particle a frame: exact in binary
  s.lifetime = {100, 100};
  // The cycle ends between frame 50 (1.00 s) and frame 51 (1.02 s), so rounding cannot shift the
  // wrap, and 0.01 s is left over.
  s.duration = 1.01f;
  s.bursts = {{0.0f, 7}, {0.5f, 3}};
  Rig r(s);
  r.e->play();
  EXPECT_TRUE(r.e->is_emitting());
  EXPECT_EQ(r.e->particle_count(), 7);  // the burst at time 0 goes off at once
  r.frames(30);                         // 0.6 s: 15 from the rate, 3 from the second burst
  EXPECT_EQ(r.e->particle_count(), 25);
  // 51 frames at half a particle make 25.5; 15 of them are out already, so 10 whole ones are added
  // here.
  r.frames(21);  // past 1.01 s a second cycle starts with its time-0 burst
  EXPECT_EQ(r.e->particle_count(), 25 + 10 + 7);
  EXPECT_NEAR(r.e->cycle_time(), 0.01f, 1e-4f);
  r.e->stop();
  r.frames(10);
  EXPECT_EQ(r.e->particle_count(), 42);  // stopping ends emission, not lives
  EXPECT_FALSE(r.e->is_emitting());
  r.e->stop(true);
  EXPECT_EQ(r.e->particle_count(), 0);
}

TEST(Particles, OneShotStopsAfterItsDuration) {
  ParticleSettings s;
  ASSERT_TRUE(particle_preset("explosion", s));
  s.play_on_awake = true;
  Rig r(s);
  r.frames(1);
  EXPECT_GT(r.e->particle_count(), 0);
  // The cast drops any part of a frame, and the added one covers it.
  r.frames(static_cast<int>(s.duration / kFixedDeltaTime) + 1);
  EXPECT_FALSE(r.e->is_emitting());
  r.frames(100);
  EXPECT_EQ(r.e->particle_count(), 0);
}

TEST(Particles, SameStartSameParticlesOtherPlaceOtherParticles) {
  ParticleSettings s;
  ASSERT_TRUE(particle_preset("water_splash", s));
  Rig a(s, {5, 0, 5}), b(s, {5, 0, 5}), c(s, {6, 0, 5});
  for (Rig* r : {&a, &b, &c}) r->frames(30);
  // The counts have to match first, or the loop below could read past the end of b's particles.
  ASSERT_EQ(a.e->particle_count(), b.e->particle_count());
  ASSERT_GT(a.e->particle_count(), 0);
  for (int i = 0; i < a.e->particle_count(); ++i)
    EXPECT_EQ(a.e->particles()[static_cast<size_t>(i)].position, b.e->particles()[static_cast<size_t>(i)].position);
  // The effect at another point is not a shifted copy.
  Vec3 da = a.e->particles()[0].position - Vec3{5, 0, 5}, dc = c.e->particles()[0].position - Vec3{6, 0, 5};
  EXPECT_NE(da, dc);
}

TEST(Particles, PausedGameHoldsTheSmoke) {
  ParticleSettings s = steady(50);
  s.play_on_awake = true;
  Rig r(s);
  r.frames(10);
  int n = r.e->particle_count();
  Vec3 p = r.e->particles()[0].position;
  r.engine.time().time_scale = 0;
  // A headless frame would step by its fixed length whatever the argument, so the mode goes off
  // and each call passes 0.02 s; time_scale is then what must hold age and position.
  r.engine.set_headless(false);
  for (int i = 0; i < 10; ++i) r.engine.frame(0.02);
  EXPECT_EQ(r.e->particle_count(), n);
  EXPECT_EQ(r.e->particles()[0].position, p);
}

TEST(Particles, LooksChangeOverLife) {
  ParticleSettings s = steady(0);
  s.lifetime = {1, 1};
  s.size = {2, 2};
  s.size_end = 3;
  s.color = {1, 0, 0, 1};
  s.color_end = {0, 0, 1, 0};
  s.fade_in = 0.5f;
  Rig r(s);
  r.e->emit(1);
  Particle p = r.e->particles()[0];
  // p is a copy, so changing its age leaves the emitter alone; size and colour are worked out from
  // the particle passed in. Alpha is 0.75 from the colour blend times 0.5 from the fade, while red
  // gets no fade.
  p.age = 0.25f;  // half way through the fade in
  EXPECT_NEAR(r.e->size_of(p), 3.0f, 1e-5f);  // a quarter of the way from 1x to 3x
  EXPECT_NEAR(r.e->color_of(p).a, 0.75f * 0.5f, 1e-5f);
  EXPECT_NEAR(r.e->color_of(p).r, 0.75f, 1e-5f);
  p.age = 1.0f;
  EXPECT_NEAR(r.e->size_of(p), 6.0f, 1e-5f);
  EXPECT_NEAR(r.e->color_of(p).a, 0.0f, 1e-5f);
}

TEST(Particles, MovingEmitterLaysParticlesPerMetre) {
  ParticleSettings s = steady(0);
  s.lifetime = {10, 10};
  s.rate_over_distance = 0.5f;
  s.play_on_awake = true;
  Rig r(s);
  // One frame at rest starts the emitter before it moves, so the full 100 m can count.
  r.frames(1);
  for (int i = 0; i < 50; ++i) {
    r.e->transform().translate({0, 0, 2}, Space::World);
    r.frames(1);
  }
  EXPECT_EQ(r.e->particle_count(), 50);  // 100 m at one particle per two metres
}

TEST(Particles, PresetsLoadFromContentWithOverrides) {
  register_render_components(TypeRegistry::global());
  for (const std::string& name : particle_preset_names()) {
    ParticleSettings s;
    EXPECT_TRUE(particle_preset(name, s)) << name;
    EXPECT_EQ(s.preset, name);
    EXPECT_GT(s.max_particles, 0) << name;
  }
  for (const char* wanted : {"smoke_trail", "fire", "explosion", "flak_burst", "water_splash", "tyre_smoke", "muzzle_flash", "ripple"}) {
    ParticleSettings s;
    EXPECT_TRUE(particle_preset(wanted, s)) << wanted;
  }
  Engine engine;
  auto* e = engine.scene().create_object("Flak").add_component<ParticleEmitter>();
  const TypeInfo& ti = e->type_info();
  LoadContext ctx;
  ti.fields.read_object(ti.self(e), Json::parse(R"({"settings": {"max_particles": 80, "preset": "flak_burst"}})"), ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  // A second copy of the preset supplies the expected values for fields that the JSON does not
  // override.
  ParticleSettings flak;
  particle_preset("flak_burst", flak);
  EXPECT_EQ(e->settings().max_particles, 80);  // the override wins whatever the key order
  EXPECT_EQ(e->settings().lifetime, flak.lifetime);
  EXPECT_FALSE(e->settings().looping);

  LoadContext bad;
  ti.fields.read_object(ti.self(e), Json::parse(R"({"settings": {"preset": "fireworks"}})"), bad);
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0].where, "/settings/preset");
  EXPECT_EQ(e->settings().max_particles, 80);  // unchanged by the failed read
}
