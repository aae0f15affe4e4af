/*
 * Checks the scene-level parts of rendering: fog visibility, per-scene settings, process-wide
 * shader values, instance cells, component registration and the renderer's refusal to start
 * without a graphics context. Two lifetimes are set against each other: render settings belong to
 * one scene and go when it is cleared for a load, while shader globals belong to no scene and stay
 * until they are changed or cleared. Settings and components are also read from JSON, where a bad
 * value is collected as an error in the LoadContext. The tests are independent of each other, so
 * the one for globals clears them at its start and again near its end.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/register.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader_globals.h"
#include "engine/render/texture.h"
#include "engine/math/random.h"

using namespace eng;

TEST(Fog, VisibilityByMode) {
  FogSettings fog;
  EXPECT_EQ(fog.visibility(5000), 1.0f);  // off
  fog.enabled = true;
  struct Case {
    FogMode mode;
    float distance, expect;
  } cases[] = {
      {FogMode::Linear, 0, 1},       {FogMode::Linear, 550, 0.5f},
      {FogMode::Linear, 2000, 0},    {FogMode::Exponential, 1000, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 1000, std::exp(-1.0f)}, {FogMode::ExponentialSquared, 2000, std::exp(-4.0f)},
  };
  // Linear mode uses start and end: at 550 it gives (1000 - 550) / (1000 - 100) = 0.5, and past
  // the end it clamps to 0. The exponential modes use density: 0.001 * 1000 = 1 gives exp(-1), and
  // at 2000 the squared mode gives exp(-(2 * 2)) = exp(-4).
  fog.start = 100;
  fog.end = 1000;
  fog.density = 0.001f;
  for (const Case& c : cases) {
    fog.mode = c.mode;
    EXPECT_NEAR(fog.visibility(c.distance), c.expect, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST(RenderSettings, EachSceneStartsFromTheDefaults) {
  Scene a;
  render_settings(a).fog.enabled = true;
  render_settings(a).ambient_light = Color::red();
  EXPECT_TRUE(render_settings(a).fog.enabled);
  Scene b;
  EXPECT_FALSE(render_settings(b).fog.enabled);
  a.clear_for_load();  // a scene load drops them too
  EXPECT_FALSE(render_settings(a).fog.enabled);

  RenderSettings s;
  LoadContext ctx;
  FieldCodec<RenderSettings>::read(
      s, Json::parse(R"({"fog": {"enabled": true, "mode": 2, "density": 0.002, "color": "#B0C0D0"},
                        "ambient_light": [0.3, 0.3, 0.4], "sky": {"colors": {"zenith": [0.1, 0.2, 0.6]}}})"),
      ctx);
  // The message is built only when the check fails, so errors[0] is not touched while the list is
  // empty.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  EXPECT_EQ(s.fog.mode, FogMode::Exponential);
  EXPECT_FLOAT_EQ(s.sky.colors.zenith.b, 0.6f);
  LoadContext bad;
  // Mode 7 matches no fog mode. The codec must record exactly one error in the context.
  FieldCodec<RenderSettings>::read(s, Json::parse(R"({"fog": {"mode": 7}})"), bad);
  EXPECT_EQ(bad.errors.size(), 1u);
}

TEST(ShaderGlobals, KeptUntilChanged) {
  clear_shader_globals();
  EXPECT_EQ(global_color("GlobalColor"), Color::white());
  set_global_color("GlobalColor", {0.8f, 0.9f, 1.0f, 1});
  auto cube = make_sky_cube(SkyColors{}, Vec3::up(), 8);
  set_global_texture("CubeMap", cube);
  set_global_texture("FogMap", cube);
  Scene s;
  // The same call resets a scene's render settings, but the globals must come through it
  // unchanged.
  s.clear_for_load();
  EXPECT_EQ(global_color("GlobalColor"), (Color{0.8f, 0.9f, 1.0f, 1}));
  EXPECT_EQ(global_texture("CubeMap"), cube);
  EXPECT_EQ(global_texture("Nothing"), nullptr);
  clear_shader_globals();
  EXPECT_EQ(global_texture("FogMap"), nullptr);
}

TEST(InstancedMesh, CellsHoldEveryInstanceOnce) {
  Scene scene;
  GameObject& go = scene.create_object("Forest");
  // Instances are added in the object's local space. The offset of 1000 makes local and world
  // bounds easy to tell apart further down.
  go.transform().set_position({1000, 0, 0});
  auto* r = go.add_component<InstancedMeshRenderer>();
  MeshDesc cone;
  cone.shape = "cone";
  cone.radius = 2;
  cone.height = 8;
  r->set_mesh(shared_mesh(cone));
  r->set_cell_size(100);
  // A fixed seed gives the same positions on each run, which the cell count limits below rely on.
  Random rng(5);
  for (int i = 0; i < 500; ++i)
    r->add_instance({{rng.range(-490.0f, 490.0f), rng.range(0.0f, 20.0f), rng.range(-490.0f, 490.0f)}, rng.range(0.0f, 360.0f), rng.range(0.5f, 2.0f)});
  const auto& cells = r->cells();
  // Positions span 980 units on x and z, so cells of 100 make a grid of about 10 by 10. With 500
  // instances that is five a cell on average, so few cells stay empty, and empty ones are not
  // listed.
  EXPECT_GE(cells.size(), 90u);
  EXPECT_LE(cells.size(), 100u);
  size_t total = 0;
  for (const auto& c : cells) {
    total += c.count;
    // A cell is a run of count entries from first in ordered_instances, which is grouped by cell
    // and need not keep the order of adding.
    for (uint32_t i = c.first; i < c.first + c.count; ++i) {
      const MeshInstance& in = r->ordered_instances()[i];
      EXPECT_TRUE(c.bounds.contains(in.position));
      // Half the cone's height of 8, times the scale: an instance of scale 2 needs 8 units of
      // bounds above its position. The 1e-3 allows for float rounding.
      EXPECT_GE(c.bounds.max.y, in.position.y + 4 * in.scale - 1e-3f);  // the whole tree, not its root
    }
  }
  EXPECT_EQ(total, 500u);
  Bounds all = r->bounds();
  // The lowest possible x is 1000 - 490, less a scaled radius of at most 4, which is 506. Bounds
  // left in local space would start near -490 and fail.
  EXPECT_GT(all.min.x, 1000 - 510);  // placed by the object
  uint32_t v = r->version();
  r->clear_instances();
  EXPECT_NE(r->version(), v);
  EXPECT_TRUE(r->cells().empty());
}

TEST(Registration, ComponentsLoadByName) {
  TypeRegistry& reg = TypeRegistry::global();
  register_render_components(reg);
  for (const char* name : {"Camera", "Light", "MeshRenderer", "InstancedMeshRenderer", "SeaRenderer", "TerrainRenderer",
                           "ParticleEmitter", "TrailRenderer", "Billboard", "MeshFilter", "Terrain"})
    EXPECT_NE(reg.find(name), nullptr) << name;
  const TypeInfo* cam = reg.find("Camera");
  ASSERT_TRUE(cam->create);
  auto c = cam->create();
  LoadContext ctx;
  // The field table works on the address that self() derives from the component pointer, not on
  // the component pointer itself.
  cam->fields.read_object(cam->self(c.get()),
                          Json::parse(R"({"field_of_view": 40, "far_clip_plane": 8000, "layer_cull_spherical": true,
                                          "layer_cull_distances": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8000]})"),
                          ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  LoadContext bad;
  // A field of view of 500 is out of range and must give one error.
  cam->fields.read_object(cam->self(c.get()), Json::parse(R"({"field_of_view": 500})"), bad);
  EXPECT_EQ(bad.errors.size(), 1u);
}

TEST(SceneRenderer, WithoutAGraphicsContextThereIsNone) {
  std::string error;
  EXPECT_EQ(SceneRenderer::create(&error), nullptr);
  EXPECT_NE(error.find("no OpenGL context"), std::string::npos) << error;
}
