/*
 * Checks how materials store named properties and how renderers share, copy and load them.
 * Renderers hold shared pointers, so several can show one material until material() gives the
 * calling renderer a private copy. The JSON tests read through the component type's field table,
 * with a LoadContext that collects errors for the test to inspect. The last test turns to geometry
 * and checks that world bounds follow the transform.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register.h"
#include "engine/render/sea_renderer.h"
#include "engine/render/trail_renderer.h"

using namespace eng;

TEST(Material, NamedPropertiesAndDefaults) {
  Material m;
  EXPECT_EQ(m.shader(), "lit");
  EXPECT_EQ(m.get_color("_TintColor"), Color::white());  // never set: white, so tints do nothing
  EXPECT_EQ(m.get_float("_Glossiness"), 0.0f);
  EXPECT_EQ(m.get_texture_offset("_BumpMap"), Vec2{});
  EXPECT_EQ(m.get_texture_scale("_MainTex"), (Vec2{1, 1}));
  EXPECT_EQ(m.main_texture(), nullptr);

  uint64_t v = m.version();
  m.set_color("_TintColor", {1, 0, 0, 0.25f});
  m.set_texture_offset("_BumpMap", {0.1f, -0.1f});
  m.set_float("_Glossiness", 0.5f);
  EXPECT_GT(m.version(), v);
  EXPECT_EQ(m.get_color("_TintColor"), (Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(m.get_texture_offset("_BumpMap"), (Vec2{0.1f, -0.1f}));
  EXPECT_EQ(m.get_texture_offset("_MainTex"), Vec2{});  // each texture has its own offset

  // Setting a blend mode moves the queue, but the queue decides transparency: the explicit 2450
  // makes transparent() false although the blend mode was not set again.
  EXPECT_EQ(m.render_queue(), kRenderQueueGeometry);
  m.set_blend(BlendMode::Alpha);
  EXPECT_EQ(m.render_queue(), kRenderQueueTransparent);
  EXPECT_TRUE(m.transparent());
  m.set_render_queue(2450);
  EXPECT_FALSE(m.transparent());

  Material copy("particle", m);  // another shader, all the properties
  EXPECT_EQ(copy.shader(), "particle");
  EXPECT_EQ(copy.get_color("_TintColor"), m.get_color("_TintColor"));
  EXPECT_EQ(copy.get_texture_offset("_BumpMap"), m.get_texture_offset("_BumpMap"));
}

namespace {

// Two renderers on one hull material. The scene owns both objects, so a and b are valid only while
// this struct lives.
struct TwoShips {
  Scene scene;
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
  std::shared_ptr<Material> hull = std::make_shared<Material>();
  TwoShips() {
    a = scene.create_object("A").add_component<MeshRenderer>();
    b = scene.create_object("B").add_component<MeshRenderer>();
    a->set_shared_material(hull);
    b->set_shared_material(hull);
  }
};

}  // namespace

TEST(Renderer, OwnMaterialFadesOneObjectOnly) {
  TwoShips s;
  // The first material() call copies the hull and puts the copy in this renderer's slot, so
  // shared_material() returns the copy too, while b keeps the hull with alpha 1.
  Material& own = s.a->material();
  own.set_color({1, 1, 1, 0.3f});
  EXPECT_EQ(s.hull->color().a, 1.0f);
  EXPECT_EQ(s.b->shared_material()->color().a, 1.0f);
  EXPECT_EQ(&s.a->material(), &own);  // the same copy on later calls
  EXPECT_EQ(s.a->shared_material().get(), &own);
  // Assigning a shared material again ends the private copy.
  s.a->set_shared_material(s.hull);
  EXPECT_EQ(s.a->shared_material(), s.hull);
  // material() has to make a fresh copy here; handing out the hull itself would let an edit reach
  // b.
  EXPECT_NE(&s.a->material(), s.hull.get());
  // Without any material, an own one is made on demand.
  MeshRenderer* bare = s.scene.create_object("C").add_component<MeshRenderer>();
  EXPECT_EQ(bare->material().shader(), "lit");
  // Every renderer kind shares this, found through the common base.
  SeaRenderer* sea = s.scene.create_object("Sea").add_component<SeaRenderer>();
  Renderer* r = sea->game_object().get_component<Renderer>();
  ASSERT_EQ(r, sea);
  r->material().set_texture_offset("_BumpMap", {0.05f, 0.02f});
  EXPECT_EQ(sea->shared_material()->get_texture_offset("_BumpMap"), (Vec2{0.05f, 0.02f}));
  SeaRenderer* sea2 = s.scene.create_object("Sea 2").add_component<SeaRenderer>();
  EXPECT_EQ(sea2->shared_material()->get_texture_offset("_BumpMap"), Vec2{});
}

TEST(Renderer, MaterialsFromContentAreSharedAndCopiesShareThem) {
  register_render_components(TypeRegistry::global());
  Scene scene;
  GameObject& go = scene.create_object("Ship");
  auto* mr = go.add_component<MeshRenderer>();
  const TypeInfo& ti = mr->type_info();
  LoadContext ctx;
  const char* text = R"({"materials": [{"shader": "lit", "color": "#808080"},
                                        {"shader": "particle", "blend": "additive", "texture": "puff"}]})";
  ti.fields.read_object(ti.self(mr), Json::parse(text), ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  ASSERT_EQ(mr->shared_materials().size(), 2u);
  EXPECT_EQ(mr->shared_materials()[1]->blend(), BlendMode::Additive);
  EXPECT_EQ(mr->shared_materials()[1]->main_texture(), builtin_texture("puff"));

  auto* other = scene.create_object("Other").add_component<MeshRenderer>();
  // A fresh context shows that the match does not depend on the LoadContext: the second read still
  // finds the material made by the first.
  LoadContext ctx2;
  ti.fields.read_object(ti.self(other), Json::parse(text), ctx2);
  EXPECT_EQ(other->shared_materials()[0], mr->shared_materials()[0]);  // same description, one material

  GameObject& copy = scene.instantiate(go);
  EXPECT_EQ(copy.get_component<MeshRenderer>()->shared_materials()[1], mr->shared_materials()[1]);

  // Once a material has a registered name, a plain string in the JSON resolves to that same
  // object, and writing gives back the name instead of the description.
  register_material("hull grey", mr->shared_materials()[0]);
  LoadContext ctx3;
  ti.fields.read_object(ti.self(other), Json::parse(R"({"materials": ["hull grey"]})"), ctx3);
  EXPECT_EQ(other->shared_material(), mr->shared_materials()[0]);
  Json out;
  ti.fields.write_object(ti.const_self(other), out);
  EXPECT_EQ(out["materials"][0], "hull grey");
}

TEST(Renderer, BadMaterialsNameTheProblem) {
  register_render_components(TypeRegistry::global());
  Scene scene;
  auto* mr = scene.create_object("X").add_component<MeshRenderer>();
  const TypeInfo& ti = mr->type_info();
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"materials": [{"blend": "glow"}]})", "unknown blend mode"},
      {R"({"materials": [{"shader": "toon"}]})", "unknown shader"},
      {R"({"materials": [{"texture": "/no/such/picture.png"}]})", "picture.png"},
      {R"({"materials": ["nobody registered this"]})", "no material named"},
  };
  // Each case gets its own context, so the single error belongs to that case alone. The reported
  // path stops at the array element, even when the bad value sits under a key inside it.
  for (const Case& c : cases) {
    LoadContext ctx;
    ti.fields.read_object(ti.self(mr), Json::parse(c.json), ctx);
    ASSERT_EQ(ctx.errors.size(), 1u) << c.json;
    EXPECT_NE(ctx.errors[0].message.find(c.message), std::string::npos) << ctx.errors[0].message;
    EXPECT_EQ(ctx.errors[0].where, "/materials/0");
  }
}

TEST(Renderer, MeshBoundsFollowTheObject) {
  Scene scene;
  GameObject& go = scene.create_object("Box");
  MeshDesc box;
  box.shape = "box";
  box.size = {2, 2, 2};
  go.add_component<MeshFilter>()->set_desc(box);
  auto* mr = go.add_component<MeshRenderer>();
  go.transform().set_position({100, 0, 0});
  go.transform().set_local_scale({2, 1, 1});
  // A box 2 wide scaled by 2 is 4 wide, so around x = 100 it spans 98 to 102.
  Bounds b = mr->bounds();
  EXPECT_NEAR(b.min.x, 98, 1e-4f);
  EXPECT_NEAR(b.max.x, 102, 1e-4f);
  go.transform().set_rotation(Quat::euler(0, 90, 0));
  // A quarter turn about y swings the scaled side of 4 onto z and leaves the unscaled 2 on x.
  b = mr->bounds();
  EXPECT_NEAR(b.size().z, 4, 1e-3f);
  EXPECT_NEAR(b.size().x, 2, 1e-3f);
}
