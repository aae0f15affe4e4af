/*
 * Follows mesh descriptions from JSON text to finished geometry and on to the component that holds
 * it. Reading fills a MeshDesc and collects field errors in a LoadContext; build_mesh or
 * shared_mesh then makes the triangles and reports geometric faults through a separate error
 * string. A description can thus read without errors and still fail to build, and the tests check
 * the two stages in that order. shared_mesh returns the same mesh for equal descriptions, and
 * copies of a MeshFilter keep pointing at the same one.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/mesh/shapes.h"
#include "mesh_checks.h"

using namespace eng;
using namespace eng::test;

namespace {

// Field errors are collected in ctx and the description is returned regardless, so callers look at
// ctx.errors before they use it.
MeshDesc read_desc(const char* text, LoadContext& ctx) {
  MeshDesc d;
  FieldCodec<MeshDesc>::read(d, Json::parse(text), ctx);
  return d;
}

constexpr const char* kPlane = R"({
  "parts": [
    {"shape": "lathe", "profile": [[-3, 0, 0], [-2, 0.6, 0], [2, 0.5, 0.1], [4, 0, 0.3]], "segments": 8,
     "color": "#C0C8D0"},
    {"shape": "wing", "root_chord": 1.8, "tip_chord": 1.0, "span": 4.5, "dihedral": 5, "mirror": true,
     "position": [0, -0.3, 0.8], "color": [0.8, 0.8, 0.2]},
    {"shape": "box", "size": [0.2, 1.2, 0.8], "position": [0, 0.6, -3.2]}
  ]
})";

}  // namespace

TEST(MeshDesc, PartsAreBuiltPlacedAndColouredIntoOneMesh) {
  LoadContext ctx;
  MeshDesc d = read_desc(kPlane, ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  std::string error;
  auto mesh = build_mesh(d, &error);
  ASSERT_TRUE(mesh) << error;
  // The expected bounds follow from kPlane. The wing of span 4.5 is mirrored, which gives 4.5 on
  // both sides; the box 0.8 deep at z -3.2 ends at -3.6, and the one 1.2 high at y 0.6 reaches
  // 1.2.
  Bounds b = mesh->bounds();
  EXPECT_NEAR(b.min.x, -4.5f, 1e-3f);  // the wing pair spans 9 m
  EXPECT_NEAR(b.max.x, 4.5f, 1e-3f);
  EXPECT_NEAR(b.max.z, 4.0f, 1e-3f);   // the nose
  EXPECT_NEAR(b.min.z, -3.6f, 1e-3f);  // the fin's trailing edge
  EXPECT_NEAR(b.max.y, 1.2f, 1e-3f);   // the fin's top
  // Flat by default: three vertices per face, each face a single colour from its part.
  EXPECT_EQ(mesh->positions.size(), mesh->triangle_count() * 3);
  bool saw_yellow = false, saw_grey = false;
  for (const Color& c : mesh->colors) {
    saw_yellow |= c == Color{0.8f, 0.8f, 0.2f, 1};
    // C0 in "#C0C8D0" is 192, and the red channel is just 192 / 255, with no gamma conversion.
    saw_grey |= std::fabs(c.r - 192.0f / 255.0f) < 1e-4f;
  }
  EXPECT_TRUE(saw_yellow);
  EXPECT_TRUE(saw_grey);
  // A positive volume shows that the triangles are wound outwards on the whole; an inside-out mesh
  // would give a negative one.
  EXPECT_GT(signed_volume(*mesh), 0.0f);
}

TEST(MeshDesc, IdenticalDescriptionsShareOneMesh) {
  LoadContext ctx;
  MeshDesc a = read_desc(kPlane, ctx), b = read_desc(kPlane, ctx);
  auto ma = shared_mesh(a), mb = shared_mesh(b);
  ASSERT_TRUE(ma);
  EXPECT_EQ(ma.get(), mb.get());
  // Sharing goes by the contents of the description, not by the object: the same b with a shorter
  // wing gets another mesh.
  b.parts[1].span = 4.0f;
  EXPECT_NE(shared_mesh(b).get(), ma.get());
  // Built fresh, the same description gives the same numbers.
  EXPECT_TRUE(same_mesh(*build_mesh(a), *ma));
}

TEST(MeshDesc, BadDescriptionsAreReportedWithWhere) {
  struct Case {
    const char* json;
    const char* message;  // part of the error
  } cases[] = {
      {R"({"shape": "torus"})", "unknown shape \"torus\""},
      {R"({})", "a shape or parts"},
      {R"({"parts": [{"shape": "box"}, {"shape": "lathe", "profile": [[0, 1, 0]]}]})", "parts/1: a lathe"},
      {R"({"shape": "extrusion", "outline": [[0, 0], [1, 0]]})", "outline of at least three"},
      {R"({"shape": "wing", "span": 0})", "positive root_chord and span"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LoadContext ctx;
    MeshDesc d = read_desc(c.json, ctx);
    // Each of these has valid fields, so reading accepts it and the fault appears only when the
    // mesh is built. "parts/1" counts from zero and names the second part.
    ASSERT_TRUE(ctx.errors.empty());
    std::string error;
    EXPECT_EQ(shared_mesh(d, &error), nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  LoadContext ctx;
  read_desc(R"({"shape": "box", "segments": 1000})", ctx);  // field ranges come from the declarations
  EXPECT_FALSE(ctx.errors.empty());
}

TEST(MeshFilter, ReadsItsMeshFromContentAndCopiesShareIt) {
  // The registry is global, so this registration outlasts the test.
  TypeRegistry::global().add<MeshFilter>("MeshFilter");
  Scene scene;
  GameObject& go = scene.create_object("Plane");
  auto* mf = go.add_component<MeshFilter>();
  const TypeInfo& ti = mf->type_info();
  LoadContext ctx;
  ctx.file = "templates/plane.json";
  ti.fields.read_object(ti.self(mf), Json::parse(std::string(R"({"mesh": )") + kPlane + "}"), ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  ASSERT_TRUE(mf->mesh());
  EXPECT_EQ(mf->version(), 1u);

  GameObject& copy = scene.instantiate(go);
  EXPECT_EQ(copy.get_component<MeshFilter>()->mesh().get(), mf->mesh().get());

  // A mesh made by code travels with copies too, and is written out as null.
  auto code_mesh = std::make_shared<MeshData>(make_box({1, 1, 1}));
  // This mesh has no description behind it, which is why it can only be written as null further
  // down.
  mf->set_mesh(code_mesh);
  GameObject& copy2 = scene.instantiate(go);
  EXPECT_EQ(copy2.get_component<MeshFilter>()->mesh().get(), code_mesh.get());
  Json out;
  ti.fields.write_object(ti.const_self(mf), out);
  EXPECT_TRUE(out["mesh"].is_null());

  // A new context, so that the count below covers only this read.
  LoadContext bad;
  ti.fields.read_object(ti.self(mf), Json::parse(R"({"mesh": {"shape": "blob"}})"), bad);
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0].where, "/mesh");
  EXPECT_EQ(mf->mesh().get(), code_mesh.get());  // a failed read leaves the mesh alone
}
