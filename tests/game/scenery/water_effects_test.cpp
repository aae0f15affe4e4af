// The moving water: the sea's wave pattern sways, textures scroll and wrap, ripples spread and
// fade and are gone after 2 s.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mesh/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sea_renderer.h"
#include "game/scenery/ripple.h"
#include "game/scenery/sea.h"
#include "game/scenery/uv_scroll.h"
#include "scenery_scene.h"

using namespace scenery_test;
using eng::Vec2;

namespace {

TEST(Sea, SwaysTheWavePatternOnItsOwnMaterial) {
  SceneryScene s;
  // The test keeps this pointer so it can look at the original after the sea has switched its
  // renderer to a copy.
  auto shared = std::make_shared<eng::Material>("sea");
  eng::GameObject& water = s.scene.create_object("Sea");
  auto* r = water.add_component<eng::SeaRenderer>();
  r->set_shared_material(shared);
  auto* sea = water.add_component<Sea>();
  s.step(125);  // the 125th step runs at t = 124 x 0.02 s
  const float t = 124 * 0.02f;
  // At t = 2.48 s the angle is 1.24 rad, so the offsets are about 0.095 and 0.032. Sine and cosine
  // of one angle make the pattern circle, with a radius of 0.1.
  EXPECT_NEAR(sea->offset1, 0.1f * std::sin(0.5f * t), 1e-6f);
  EXPECT_NEAR(sea->offset2, 0.1f * std::cos(0.5f * t), 1e-6f);
  // Read back through the renderer, which by now holds the sea's own material.
  Vec2 o = r->shared_material()->get_texture_offset("_BumpMap");
  EXPECT_EQ(o.x, sea->offset1);
  EXPECT_EQ(o.y, sea->offset2);
  EXPECT_EQ(shared->get_texture_offset("_BumpMap"), Vec2{}) << "other seas' material is left alone";
}

TEST(UVscroll, ScrollsByFrameTimeAndWrapsPastOne) {
  SceneryScene s;
  eng::GameObject& belt = s.scene.create_object("Foam");
  belt.add_component<eng::MeshFilter>();
  belt.add_component<eng::MeshRenderer>();
  auto* scroll = belt.add_component<UVscroll>();
  scroll->scrollSpeedU = 0.25f;
  scroll->scrollSpeedV = -0.1f;
  s.update_only(2.0f);
  EXPECT_NEAR(scroll->offsetU, 0.5f, 1e-6f);
  EXPECT_NEAR(scroll->offsetV, -0.2f, 1e-6f);
  // U goes from 0.5 by 0.25 x 2.4 = 0.6 to 1.1 and wraps; V goes from -0.2 by -0.24 to -0.44,
  // still within one texture length, so it is kept as it is.
  s.update_only(2.4f);
  EXPECT_NEAR(scroll->offsetU, 0.1f, 1e-6f) << "1.1 wraps to 0.1";
  EXPECT_NEAR(scroll->offsetV, -0.44f, 1e-6f);
  s.update_only(0);
  EXPECT_NEAR(scroll->offsetU, 0.1f, 1e-6f) << "a paused frame holds it";
  Vec2 o = belt.get_component<eng::MeshRenderer>()->shared_material()->main_texture_offset();
  EXPECT_NEAR(o.x, 0.1f, 1e-6f);
  EXPECT_NEAR(o.y, -0.44f, 1e-6f);
}

// Builds a flat square with a colour on each corner, since the fade is written into the vertex
// colours. Each call makes its own mesh, so two ripples never fade each other's. The alpha is set
// before the first step, which would otherwise use the component's default.
eng::GameObject& RippleOnWater(eng::Scene& scene, float alpha) {
  eng::GameObject& go = scene.create_object("Ripple");
  eng::MeshData ring;
  ring.positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
  ring.colors.assign(4, eng::Color{0.9f, 0.95f, 1.0f, 1.0f});
  ring.indices = {0, 1, 2, 0, 2, 3};
  go.add_component<eng::MeshFilter>()->set_mesh(std::make_shared<eng::MeshData>(ring));
  go.add_component<eng::MeshRenderer>();
  go.add_component<Ripple>()->alpha = alpha;
  return go;
}

TEST(Ripple, SpreadsAndFadesStepByStep) {
  SceneryScene s;
  eng::GameObject& go = RippleOnWater(s.scene, 0.8f);
  Ripple& r = *go.get_component<Ripple>();
  // The counts are totals, not increments: the loop runs up to tick n, so the 40 case adds 30
  // steps to the 10 before it.
  for (int n : {1, 10, 40}) {
    while (s.scene.time().fixed_tick < n) s.step();
    // Each step keeps 95 percent: after one step 0.8 becomes 0.76, while the vertices still show
    // 0.8. The scale grows by a fixed 0.15 per step, reaching 2.5 after 10.
    EXPECT_NEAR(r.alpha, 0.8f * std::pow(0.95f, static_cast<float>(n)), 1e-5f) << n << " steps";
    // The colours show the alpha of the step before its fade, and keep their colour.
    const auto& c = go.get_component<eng::MeshFilter>()->mesh()->colors;
    EXPECT_NEAR(c[0].a, 0.8f * std::pow(0.95f, static_cast<float>(n - 1)), 1e-5f);
    EXPECT_NEAR(c[3].g, 0.95f, 1e-6f);
    EXPECT_NEAR(go.transform().local_scale().x, 1 + 0.15f * static_cast<float>(n), 1e-4f);
  }
}

TEST(Ripple, IsRemovedAfterTwoSecondsWhateverItsAlpha) {
  SceneryScene s;
  eng::GameObject& faint = RippleOnWater(s.scene, 0.0f);
  eng::GameObject& strong = RippleOnWater(s.scene, 1.0f);
  // These references turn false once their object is gone; the plain references above must not be
  // used after the removal.
  eng::Ref<eng::GameObject> a = &faint, b = &strong;
  s.step(99);
  EXPECT_TRUE(a && b) << "still there at 1.98 s";
  // Step 101 brings the time to 2.02 s, just past the limit, so rounding at exactly 2 s cannot
  // decide the result.
  s.step(2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

}  // namespace
