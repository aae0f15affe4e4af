/*
 * Checks a particle emitter's emission, lifetimes, repeatability and looks, then the presets that
 * feed its settings. The emission tests build settings with one_shot or steady, hand them to a Rig
 * that owns an engine with one emitter, and step it a known number of fixed frames, so counts can
 * be worked out by hand. The preset tests share a fixture instead, because the registry outlives a
 * single test: they fill it directly or from a temporary folder, read JSON into the emitter
 * through its type's field table, and compare the settings and collected errors.
 */
#include <gtest/gtest.h>

#include "engine/content/asset_library.h"
#include "engine/core/engine.h"
#include "engine/render/particle_presets.h"
#include "engine/render/particles.h"
#include "engine/render/register.h"
#include "engine/storage/temp_folder.h"

using namespace eng;

namespace {

// One burst of n particles thrown out of a sphere, then nothing.
ParticleSettings one_shot(float duration, int n) {
  ParticleSettings s;
  s.looping = false;
  s.duration = duration;
  s.rate = 0;
  s.bursts = {{0.0f, n}};
  s.lifetime = {0.6f, 1.4f};
  s.speed = {5.0f, 16.0f};
  s.shape = "sphere";
  s.radius = 2;
  return s;
}

ParticleSettings steady(float rate) {
  ParticleSettings s;
  s.rate = rate;
  // 49 frames make 0.98 s and 50 make 1.00 s; a lifetime between the two keeps rounding in the
  // summed time from moving the death to another frame.
  s.lifetime = {0.99f, 0.99f};  // dies on the 50th frame of 0.02 s
  s.max_particles = 1000;
  // Nothing is emitted until a test calls play() or emit(), or turns this back on.
  s.play_on_awake = false;
  return s;
}

struct Rig {
  Engine engine;
  // Points into the engine's scene, so it is good only as long as this Rig lives.
  ParticleEmitter* e = nullptr;
  explicit Rig(const ParticleSettings& s, Vec3 at = {}) {
    engine.set_headless(true);
    GameObject& go = engine.scene().create_object("Effect");
    // Placed before the emitter is added, so the emitter never sees another starting point; where
    // it starts decides which particles it throws.
    go.transform().set_position(at);
    e = go.add_component<ParticleEmitter>();
    e->set_settings(s);
  }
  void frames(int n) {
    // Headless, a frame advances one fixed step whatever time it is given, hence the 0.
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
  r.e->emit(10);
  // Only two of the ten fit beside the three already living; the rest are dropped.
  EXPECT_EQ(r.e->particle_count(), 5);
  // Particles emitted by hand do not count as emission, but they do keep the effect alive.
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
  // Between frame 50 (1.00 s) and frame 51 (1.02 s), so the cycle turns over on frame 51 without
  // hanging on rounding.
  s.duration = 1.01f;
  s.bursts = {{0.0f, 7}, {0.5f, 3}};
  Rig r(s);
  r.e->play();
  EXPECT_TRUE(r.e->is_emitting());
  EXPECT_EQ(r.e->particle_count(), 7);  // the burst at time 0 goes off at once
  r.frames(30);                         // 0.6 s: 15 from the rate, 3 from the second burst
  EXPECT_EQ(r.e->particle_count(), 25);
  r.frames(21);  // past 1.01 s a second cycle starts with its time-0 burst
  // 51 frames at half a particle make 25.5, of which 25 are out: 15 before and 10 now. The 7 are
  // the new cycle's first burst.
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
  ParticleSettings s = one_shot(1.5f, 45);
  Rig r(s);
  r.frames(1);
  EXPECT_GT(r.e->particle_count(), 0);
  // 1.5 / 0.02 is 75 steps, or 74 if the float quotient falls just short and is cut down. The
  // extra step and the frame already run still carry it past the end.
  r.frames(static_cast<int>(s.duration / kFixedDeltaTime) + 1);
  EXPECT_FALSE(r.e->is_emitting());
  // Two seconds, longer than the longest lifetime of 1.4 s.
  r.frames(100);
  EXPECT_EQ(r.e->particle_count(), 0);
}

TEST(Particles, SameStartSameParticlesOtherPlaceOtherParticles) {
  ParticleSettings s = one_shot(2.5f, 40);
  Rig a(s, {5, 0, 5}), b(s, {5, 0, 5}), c(s, {6, 0, 5});
  for (Rig* r : {&a, &b, &c}) r->frames(30);
  // Asserted, not expected, because the loop below indexes both lists by the first one's count.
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
  // Headless frames ignore the time passed in; the pause has to be seen with real frame times,
  // which the zero scale turns into no time at all.
  r.engine.set_headless(false);
  // At 50 a second a running emitter would add one particle in each of these frames.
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
  // A copy, so its age can be set freely without touching the emitter's own particle. With a
  // lifetime of 1, age and share of life are the same number.
  Particle p = r.e->particles()[0];
  p.age = 0.25f;  // half way through the fade in
  // size_end multiplies the starting size: 2 * (1 + 0.25 * (3 - 1)) = 3, and at the end of life 2
  // * 3 = 6.
  EXPECT_NEAR(r.e->size_of(p), 3.0f, 1e-5f);  // a quarter of the way from 1x to 3x
  // The fade in multiplies the alpha that is already running from 1 to 0: 0.75 * 0.5 = 0.375.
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
  // Lets the emitter start where it stands, so that the first move is measured from there.
  r.frames(1);
  for (int i = 0; i < 50; ++i) {
    r.e->transform().translate({0, 0, 2}, Space::World);
    r.frames(1);
  }
  EXPECT_EQ(r.e->particle_count(), 50);  // 100 m at one particle per two metres
}

// Presets of the tests' own: the registry is the process's, so each test leaves it empty.
class ParticlePresetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_render_components(TypeRegistry::global());
    // Cleared here too, in case something else in the process has left presets behind.
    particle_presets().clear();
  }
  void TearDown() override { particle_presets().clear(); }
  // Reads {"settings": ...} into a fresh emitter, as content does.
  LoadContext read(ParticleEmitter& e, const char* json) {
    LoadContext ctx;
    const TypeInfo& ti = e.type_info();
    // Bad values end up as entries in the returned context, each with its key path, for the test
    // to inspect.
    ti.fields.read_object(ti.self(&e), Json::parse(json), ctx);
    return ctx;
  }
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  ParticleEmitter& emitter = *engine.scene().create_object("Effect").add_component<ParticleEmitter>();
};

TEST_F(ParticlePresetsTest, ContentStartsFromAPresetAndOverridesSingleValues) {
  ParticleSettings burst = one_shot(1.0f, 24);
  burst.max_particles = 30;
  particle_presets().add("burst", burst);
  ASSERT_NE(particle_presets().find("burst"), nullptr);
  // burst.preset was never set above; add() writes the name into the stored settings.
  EXPECT_EQ(particle_presets().find("burst")->preset, "burst") << "settings remember their preset";

  // The override stands before the preset on purpose: applied in key order, the preset's 30 would
  // replace the 80.
  LoadContext ctx = read(emitter, R"({"settings": {"max_particles": 80, "preset": "burst"}})");
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  EXPECT_EQ(emitter.settings().max_particles, 80) << "the override wins whatever the key order";
  EXPECT_EQ(emitter.settings().lifetime, burst.lifetime);
  EXPECT_EQ(emitter.settings().bursts.size(), 1u);
  EXPECT_FALSE(emitter.settings().looping);
  EXPECT_EQ(emitter.settings().preset, "burst");

  // An unknown name and a value that is not a string give the same error.
  for (const char* bad : {R"({"settings": {"preset": "fireworks"}})", R"({"settings": {"preset": 3}})"}) {
    LoadContext failed = read(emitter, bad);
    ASSERT_EQ(failed.errors.size(), 1u) << bad;
    EXPECT_EQ(failed.errors[0].where, "/settings/preset");
    EXPECT_NE(failed.errors[0].message.find("unknown particle preset"), std::string::npos);
    EXPECT_EQ(emitter.settings().max_particles, 80) << "unchanged by the failed read";
  }
}

TEST_F(ParticlePresetsTest, PresetFilesLoadAndBrokenOnesAreReportedWithFileAndKey) {
  test::TempFolder assets;
  std::filesystem::create_directories(assets / "particles/smoke");
  test::spit(assets / "particles/puff.json", R"(// comments explain tuning values
      {"max_particles": 30, "lifetime": [2.5, 4.0], "color": [0.1, 0.1, 0.1, 0.9], "bursts": [{"time": 0, "count": 24}]})");
  test::spit(assets / "particles/smoke/trail.json", R"({"rate_over_distance": 0.35, "texture": "smoke"})");
  // Two faults in one file: both must be reported, not just the first.
  test::spit(assets / "particles/typo.json", R"({"max_particle": 30, "drag": -1})");
  test::spit(assets / "particles/syntax.json", R"({"rate": 3,})");
  // Refused although puff is itself a good preset.
  test::spit(assets / "particles/nested.json", R"({"preset": "puff", "rate": 3})");
  test::spit(assets / "particles/list.json", R"([1, 2])");
  test::spit(assets / "particles/twice.json", R"({"rate": 1, "rate": 2})");
  test::spit(assets / "particles/notes.txt", "not a preset");
  AssetLibrary library(assets.path());
  std::vector<ContentError> errors;
  // Counts the JSON files read, broken ones included; notes.txt is passed over.
  EXPECT_EQ(load_particle_presets(library, "particles", particle_presets(), errors), 7u);

  // A preset is named by its path below the folder, without the extension.
  EXPECT_EQ(particle_presets().names(), (std::vector<std::string>{"puff", "smoke/trail"}));
  const ParticleSettings* puff = particle_presets().find("puff");
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->max_particles, 30);
  EXPECT_EQ(puff->lifetime, Vec2(2.5f, 4.0f));
  EXPECT_EQ(puff->color, Color(0.1f, 0.1f, 0.1f, 0.9f));
  EXPECT_EQ(puff->rate, ParticleSettings().rate) << "keys a file leaves out keep the defaults";
  EXPECT_FLOAT_EQ(particle_presets().find("smoke/trail")->rate_over_distance, 0.35f);

  struct Expected {
    const char* file;
    const char* where;
    const char* message;
  } expected[] = {
      {"particles/list.json", "", "an object of particle settings"},
      {"particles/nested.json", "/preset", "cannot start from another preset"},
      {"particles/syntax.json", "", "syntax error at line 1"},
      {"particles/twice.json", "/rate", "key given twice"},
      {"particles/typo.json", "/drag", "outside the range"},
      {"particles/typo.json", "/max_particle", "unknown field"},
  };
  // Five broken files give six errors. With the count fixed and each expected one found below, in
  // whatever order, there is no room for a stray error.
  ASSERT_EQ(errors.size(), std::size(expected));
  for (const Expected& e : expected) {
    bool found = false;
    for (const ContentError& got : errors)
      found = found || (got.file == e.file && got.where == e.where && got.message.find(e.message) != std::string::npos);
    EXPECT_TRUE(found) << e.file << ": " << e.where << ": " << e.message;
  }

  // Content naming a preset whose file failed is told where to look.
  LoadContext ctx = read(emitter, R"({"settings": {"preset": "typo"}})");
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0].message, "particle preset \"typo\" did not load (see particles/typo.json)");

  // Mended and read again, it takes its place.
  test::spit(assets / "particles/typo.json", R"({"max_particles": 30})");
  errors.clear();
  // Reads the whole folder again into the same registry; the four files still broken report their
  // errors once more, so the list is not checked here.
  load_particle_presets(library, "particles", particle_presets(), errors);
  ASSERT_NE(particle_presets().find("typo"), nullptr);
  // A successful load also wipes the record of the earlier failure.
  EXPECT_EQ(particle_presets().failed_file("typo"), nullptr);
  EXPECT_TRUE(read(emitter, R"({"settings": {"preset": "typo"}})").errors.empty());

  errors.clear();
  EXPECT_EQ(load_particle_presets(library, "no_such_folder", particle_presets(), errors), 0u);
  EXPECT_TRUE(errors.empty()) << "a missing folder holds no presets";
}
