/*
 * Checks UI pictures at three levels: the meshes built for filled and sliced images, the sprites
 * stored in atlas textures, and whole canvases turned into draw batches. The geometry tests call
 * free functions on a LocalMesh and measure its area, bounds and texture coordinates, with no
 * scene. The sprite tests look pictures up by name and read atlas pixels in memory. The global
 * sprite library is shared between tests, so the test that registers its own pictures uses a local
 * library instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace eng;

namespace {

// A part of the texture, u 0.25 to 0.75 and v 0.5 to 0.75. Being off the origin and not square, it
// exposes a forgotten offset or swapped axes.
const Rect kUv{0.25f, 0.5f, 0.5f, 0.25f};

struct Bounds {
  // Starts inside out, so the first vertex replaces both corners; a mesh without vertices keeps
  // min above max.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
Bounds bounds(const LocalMesh& m) {
  Bounds b;
  for (const LocalVertex& v : m.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y)};
  }
  return b;
}

// Origin picks the edge a bar grows from: 0 is left or bottom, 1 is right or top. For the right
// quarter the bar covers x 75 to 100, so u starts at 0.25 + 0.75 * 0.5 = 0.625 and runs for 0.25 *
// 0.5 = 0.125. The picture is cut, not squeezed.
TEST(FillGeometry, BarsCoverTheirShareAndCutTheSpriteWithThem) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    Rect covered;
    Rect uv;
  };
  const Rect r{0, 0, 100, 20};
  const Case cases[] = {
      {"left quarter", FillMethod::Horizontal, 0, 0.25f, {0, 0, 25, 20}, {0.25f, 0.5f, 0.125f, 0.25f}},
      {"right quarter", FillMethod::Horizontal, 1, 0.25f, {75, 0, 25, 20}, {0.625f, 0.5f, 0.125f, 0.25f}},
      {"bottom half", FillMethod::Vertical, 0, 0.5f, {0, 0, 100, 10}, {0.25f, 0.5f, 0.5f, 0.125f}},
      {"top half", FillMethod::Vertical, 1, 0.5f, {0, 10, 100, 10}, {0.25f, 0.625f, 0.5f, 0.125f}},
      {"over full clamps", FillMethod::Horizontal, 0, 1.7f, {0, 0, 100, 20}, kUv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalMesh m;
    fill_geometry(r, kUv, c.method, c.origin, true, c.amount, m);
    ASSERT_EQ(m.vertices.size(), 4u);
    Bounds b = bounds(m);
    eng::test::expect_near(b.min, c.covered.min());
    eng::test::expect_near(b.max, c.covered.max());
    // Bounds alone would accept a quad with a missing triangle; the area rules that out.
    EXPECT_NEAR(m.area(), c.covered.width * c.covered.height, 1e-2f);
    // Relies on the vertex order of the quad: 0 is the lower left corner and 2 the upper right.
    eng::test::expect_near(m.vertices[0].uv, c.uv.min(), 1e-5f);
    eng::test::expect_near(m.vertices[2].uv, c.uv.max(), 1e-5f);
  }
  // Zero and negative amounts must give no triangles, for bars and for circles alike.
  for (float nothing : {0.0f, -0.5f}) {
    LocalMesh m;
    fill_geometry(r, kUv, FillMethod::Horizontal, 0, true, nothing, m);
    fill_geometry(r, kUv, FillMethod::Radial360, 0, true, nothing, m);
    EXPECT_TRUE(m.indices.empty()) << "an empty bar draws nothing";
  }
}

// Here the origins are 0 bottom, 1 right, 2 top and 3 left, unlike those of the bars. Clockwise
// from the top enters the right half, hence {1, 1} for the first quarter, while clockwise from the
// bottom enters the left.
TEST(FillGeometry, RadialFillSweepsFromItsOriginInItsDirection) {
  struct Case {
    const char* what;
    int origin;
    bool clockwise;
    float amount;
    float area_share;
    Vec2 quadrant;  // sign of x and y every vertex keeps (0: either)
  };
  const Case cases[] = {
      {"top clockwise quarter", 2, true, 0.25f, 0.25f, {1, 1}},
      {"top counter-clockwise quarter", 2, false, 0.25f, 0.25f, {-1, 1}},
      {"bottom clockwise quarter", 0, true, 0.25f, 0.25f, {-1, -1}},
      {"right clockwise quarter", 1, true, 0.25f, 0.25f, {1, -1}},
      {"left clockwise quarter", 3, true, 0.25f, 0.25f, {-1, 1}},
      {"top clockwise eighth reaches the corner", 2, true, 0.125f, 0.125f, {1, 1}},
      {"top clockwise half", 2, true, 0.5f, 0.5f, {1, 0}},
      {"bottom three quarters", 0, true, 0.75f, 0.75f, {0, 0}},
      {"full", 0, true, 1.0f, 1.0f, {0, 0}},
  };
  // Centred on zero, so the sign of a coordinate tells which half a vertex is in.
  const Rect square{-50, -50, 100, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalMesh m;
    fill_geometry(square, kUv, FillMethod::Radial360, c.origin, c.clockwise, c.amount, m);
    // Area equals the swept share just because the amounts are multiples of an eighth on a square:
    // an eighth is the triangle (0, 0), (0, 50), (50, 50), with area 1250. At other angles the two
    // differ.
    EXPECT_NEAR(m.area(), c.area_share * 10000.0f, 1.0f);
    for (const LocalVertex& v : m.vertices) {
      if (c.quadrant.x != 0) {
        // The slack admits vertices on the axis itself, which rounding may push slightly across.
        EXPECT_GE(v.position.x * c.quadrant.x, -1e-3f);
      }
      if (c.quadrant.y != 0) {
        EXPECT_GE(v.position.y * c.quadrant.y, -1e-3f);
      }
      // Texture coordinates follow the position, so a ring sprite keeps its shape.
      EXPECT_NEAR(v.uv.x, kUv.x + (v.position.x + 50) / 100 * kUv.width, 1e-5f);
      EXPECT_NEAR(v.uv.y, kUv.y + (v.position.y + 50) / 100 * kUv.height, 1e-5f);
    }
  }
  // A wide rectangle fills half its area at half the sweep from any origin, by symmetry.
  for (int origin = 0; origin < 4; ++origin) {
    LocalMesh m;
    // A line through the centre halves a rectangle at any angle: 300 * 60 / 2 = 9000. Odd origins
    // turn the other way, so both directions are covered.
    fill_geometry({0, 0, 300, 60}, kUv, FillMethod::Radial360, origin, origin % 2 == 0, 0.5f, m);
    EXPECT_NEAR(m.area(), 9000.0f, 0.5f) << "origin " << origin;
  }
}

TEST(FillGeometry, SlicedPanelsKeepTheirBorders) {
  LocalMesh m;
  sliced_geometry({0, 0, 100, 50}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, true, m);
  // Three columns by three rows of quads, six indices each.
  EXPECT_EQ(m.indices.size(), 9u * 6u);
  EXPECT_NEAR(m.area(), 5000.0f, 1e-2f);
  // The lower left corner piece is exactly the border, mapped to the sprite's corner.
  eng::test::expect_near(m.vertices[2].position, {10, 10});
  eng::test::expect_near(m.vertices[2].uv, {0.25f, 0.25f});

  m.clear();
  sliced_geometry({0, 0, 100, 50}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, false, m);
  // The middle piece is what remains inside the borders, (100 - 20) by (50 - 20), and is left out
  // when the centre is not filled.
  EXPECT_NEAR(m.area(), 5000.0f - 80.0f * 30.0f, 1e-2f) << "hollow frame";

  m.clear();
  // Borders of 10 + 10 do not fit into 10, so they shrink to 5 each. The middle row and column
  // then have no size and four corner quads remain.
  sliced_geometry({0, 0, 10, 10}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, true, m);
  EXPECT_NEAR(m.area(), 100.0f, 1e-2f) << "corners too large for the rectangle shrink to fit";
  EXPECT_EQ(m.indices.size(), 4u * 6u);
}

TEST(Sprites, BuiltInShapesAreDrawnIntoTheAtlas) {
  SpriteLibrary& lib = SpriteLibrary::global();
  for (const char* name : {"white", "circle", "ring", "rounded_rect", "rounded_frame", "frame", "glow", "arrow",
                           "triangle", "gradient_horizontal", "gradient_vertical"})
    ASSERT_NE(lib.find(name), nullptr) << name;
  // Maps a fraction of the sprite to a pixel of its atlas page and returns the alpha byte. Keep u
  // and v below 1, since 1 would land on the first pixel past the sprite; v counts up from the
  // picture's bottom.
  auto alpha_at = [](const Sprite& s, float u, float v) {
    const UiTexture& t = *s.texture;
    int x = static_cast<int>((s.uv.x + u * s.uv.width) * static_cast<float>(t.width()));
    int y = static_cast<int>((s.uv.y + v * s.uv.height) * static_cast<float>(t.height()));
    return t.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4 + 3];
  };
  SpritePtr circle = lib.find("circle");
  EXPECT_EQ(alpha_at(*circle, 0.5f, 0.5f), 255);
  EXPECT_EQ(alpha_at(*circle, 0.02f, 0.02f), 0);
  SpritePtr ring = lib.find("ring");
  EXPECT_EQ(alpha_at(*ring, 0.5f, 0.5f), 0) << "a ring is hollow";
  EXPECT_EQ(alpha_at(*ring, 0.5f, 0.96f), 255);
  SpritePtr arrow = lib.find("arrow");
  EXPECT_EQ(alpha_at(*arrow, 0.5f, 0.9f), 255) << "the head points up";
  EXPECT_EQ(alpha_at(*arrow, 0.1f, 0.2f), 0);
  EXPECT_EQ(alpha_at(*lib.find("gradient_vertical"), 0.5f, 0.0f), 255);
  EXPECT_LT(alpha_at(*lib.find("gradient_vertical"), 0.5f, 0.99f), 5);
  // Compares texture pointers: sprites on the same page can be drawn without a texture change,
  // which the single batch in ImageDrawing depends on.
  EXPECT_EQ(circle->texture, ring->texture) << "small sprites share a page";
  // Without a border there would be nothing for a sliced image to keep unstretched.
  EXPECT_GT(lib.find("rounded_rect")->border.x, 0.0f);
}

TEST(Sprites, GameDrawnAndLoadedPicturesRegisterByName) {
  SpriteLibrary lib;
  // Two rows as pictures store them: the top row red, the bottom row half-transparent blue.
  const uint8_t px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
  SpritePtr s = lib.add("test/flag", 2, 2, px);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(lib.find("test/flag"), s);
  const UiTexture& t = *s->texture;
  int x = static_cast<int>(s->uv.x * static_cast<float>(t.width()));
  int y = static_cast<int>(s->uv.y * static_cast<float>(t.height()));
  const uint8_t* bottom = &t.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4];
  // Blue is stored multiplied by alpha, 255 * 128 / 255 = 128, and the blue row, last in px, comes
  // first in the texture.
  EXPECT_EQ(bottom[2], 128) << "texture row 0 is the picture's bottom row, premultiplied";
  EXPECT_EQ(bottom[3], 128);
  EXPECT_EQ(bottom[0], 0);

  std::string dir = std::string(PROPWASH_BINARY_DIR) + "/test_tmp";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/ui_sprite.png";
  // The last argument is the row stride in bytes: 2 pixels of 4 bytes.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
  std::string error;
  SpritePtr loaded = lib.load_png("test/png", path, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->size, (Vec2{2, 2}));

  EXPECT_EQ(lib.load_png("test/missing", dir + "/no_such.png", error), nullptr);
  EXPECT_NE(error.find("no_such.png"), std::string::npos) << error;
  std::FILE* f = std::fopen((dir + "/broken.png").c_str(), "wb");
  // Begins with a valid PNG signature, so the file is recognised as a PNG and has to fail later,
  // in decoding.
  std::fputs("\x89PNG\r\n\x1a\n truncated", f);
  std::fclose(f);
  EXPECT_EQ(lib.load_png("test/broken", dir + "/broken.png", error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(Sprites, ContentNamesSpritesAndRejectsUnknownOnes) {
  const TypeInfo& ti = TypeRegistry::global().add<Image>("Image");
  Image img;
  LoadContext ctx;
  ti.fields.read_object(ti.self(&img), Json::parse(R"({"sprite": "ring", "image_type": 2, "fill_amount": 0.3})"), ctx);
  // The streamed part is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  EXPECT_EQ(img.sprite->name, "ring");
  ti.fields.read_object(ti.self(&img), Json::parse(R"({"sprite": "no-such-sprite"})"), ctx);
  // The context is the one from the first read, which left no errors, so the one entry comes from
  // the unknown name.
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].message.find("no-such-sprite"), std::string::npos);
}

class ImageDrawing : public eng::test::UiFixture {};

TEST_F(ImageDrawing, ImagesDrawInTreeOrderInOneBatch) {
  GameObject& back = box("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
  Image* bg = back.add_component<Image>();
  bg->sprite = SpriteLibrary::global().find("rounded_rect");
  bg->type = ImageType::Sliced;
  GameObject& ring_go = box("Ring", &back, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Image* ring = ring_go.add_component<Image>();
  ring->sprite = SpriteLibrary::global().find("ring");
  ring->type = ImageType::Filled;
  ring->fill_amount = 0.3f;
  ring->color = {1, 0, 0, 0.5f};

  UiMesh mesh;
  ui.build_mesh(mesh);
  ASSERT_EQ(mesh.batches().size(), 1u);
  // More than the nine quads of the sliced panel, so the ring has added triangles of its own.
  EXPECT_GT(mesh.indices().size(), 9u * 6u);
  // A parent is drawn before its children, so the last vertex belongs to the ring and the first to
  // the panel.
  const UiVertex& last = mesh.vertices().back();
  EXPECT_EQ(last.color[0], 255);
  // 0.5 * 255 = 127.5, rounded up. Red stays at 255, so vertex colours are not premultiplied.
  EXPECT_EQ(last.color[3], 128);
  // Canvas groups fade everything below them.
  CanvasGroup* group = back.add_component<CanvasGroup>();
  group->alpha = 0.5f;
  ui.build_mesh(mesh);
  // The group's alpha multiplies the ring's own: 0.5 * 0.5 * 255 = 63.75, rounded to 64. The
  // opaque panel, on the same object as the group, fades as well, to 128.
  EXPECT_EQ(mesh.vertices().back().color[3], 64);
  EXPECT_EQ(mesh.vertices().front().color[3], 128);
  group->alpha = 1;
  // Hidden objects and fully transparent images draw nothing.
  ring_go.set_active(false);
  bg->color.a = 0;
  // The same mesh is passed again, so empty indices also show that build_mesh replaces the old
  // contents instead of adding to them.
  ui.build_mesh(mesh);
  EXPECT_TRUE(mesh.indices().empty());
}

}  // namespace
