/*
 * Checks built-in textures, the sky cube map and PNG files by reading texels and pixel arrays back
 * and comparing them with known values or with each other. The texture tests look at shapes and
 * relations, such as a seam against the inside of the ground, rather than at exact pictures. The
 * image test writes its files to the test's temporary folder, then reads them back both as raw
 * pixels and as a texture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image.h"
#include "engine/render/texture.h"

using namespace eng;

TEST(Texture, BuiltInsAreMadeOnceAndTile) {
  for (const char* name : {"white", "noise", "puff", "smoke", "spark", "ring", "checker", "waves", "ground"}) {
    auto t = builtin_texture(name);
    ASSERT_TRUE(t) << name;
    // Compares pointers, so the second lookup must hand back the same texture object and not an
    // equal copy.
    EXPECT_EQ(t, builtin_texture(name));
    EXPECT_EQ(t->pixels().size(), static_cast<size_t>(t->width() * t->height() * 4)) << name;
  }
  EXPECT_EQ(builtin_texture("no such texture"), nullptr);
  // Every grain of the ground tiles: it matches across the texture's edges as well as it does
  // between two neighbours inside, both ways.
  auto d = builtin_texture("ground");
  int w = d->width();
  for (int channel = 0; channel < 4; ++channel) {
    auto at = [&](int x, int y) { Color c = d->texel(x, y); return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a; };
    float seam = 0, inside = 0;
    for (int k = 0; k < w; ++k) {
      // Each step adds one pair across the left and right edges and one across top and bottom; w
      // serves for both axes, so the ground has to be square.
      seam += std::fabs(at(0, k) - at(w - 1, k)) + std::fabs(at(k, 0) - at(k, w - 1));
      inside += std::fabs(at(w / 2, k) - at(w / 2 - 1, k)) + std::fabs(at(k, w / 2) - at(k, w / 2 - 1));
    }
    // The added 1.0 covers a channel that never changes: both sums are then 0, and 0 < 0 would
    // fail.
    EXPECT_LT(seam, inside * 1.6f + 1.0f) << "channel " << channel;
  }
  // A puff is opaque in the middle and clear at the rim.
  auto puff = builtin_texture("puff");
  EXPECT_GT(puff->texel(32, 32).a, 0.9f);
  EXPECT_LT(puff->texel(0, 32).a, 0.05f);
}

TEST(Texture, CubeDirectionsAndLookupsAgree) {
  auto sky = make_sky_cube(SkyColors{}, Vec3{0.3f, 0.5f, 0.8f}, 16);
  ASSERT_EQ(sky->type(), TextureType::Cube);
  // Steps of 5 visit 0, 5, 10 and 15, so the edge texels of each face are included.
  for (int f = 0; f < 6; ++f)
    for (int y = 0; y < 16; y += 5)
      for (int x = 0; x < 16; x += 5) EXPECT_EQ(sky->sample_cube(cube_direction(f, x, y, 16)), sky->texel(x, y, f));
  // Face centres point along the axes in OpenGL's order.
  EXPECT_NEAR(cube_direction(0, 8, 8, 17).x, 1, 1e-5f);
  // With 17 texels a side, texel 8 sits exactly in the middle, as (8 + 0.5) / 17 = 0.5; an even
  // size has no middle texel.
  EXPECT_NEAR(cube_direction(3, 8, 8, 17).y, -1, 1e-5f);
  EXPECT_NEAR(cube_direction(5, 8, 8, 17).z, -1, 1e-5f);
  // Overhead is bluer and darker than the horizon; the sun is brightest.
  SkyColors c;
  Vec3 sun{0, 0.3f, 1};
  Color up = sky_color(c, Vec3::up(), sun), level = sky_color(c, {1, 0, 0}, sun), at_sun = sky_color(c, sun, sun);
  EXPECT_GT(up.b - up.r, level.b - level.r);
  EXPECT_GT(at_sun.r + at_sun.g, level.r + level.g + 1.0f);
}

TEST(PixelImage, PngRoundTripAndReadErrors) {
  std::string dir = testing::TempDir();
  PixelImage img;
  img.width = 3;
  img.height = 2;
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  std::string path = dir + "/round_trip.png";
  std::string error;
  ASSERT_TRUE(save_png(img, path, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  PixelImage back;
  ASSERT_TRUE(load_image(path, back, &error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.rgba, img.rgba);
  auto t = load_texture(path);
  ASSERT_TRUE(t);
  // The third pixel of the first row is blue; a picture loaded upside down would give 90, 100,
  // 110, 120 here.
  EXPECT_EQ(t->texel(2, 0), (Color{0, 0, 1, 1}));

  EXPECT_FALSE(load_image(dir + "/missing.png", back, &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  std::string junk = dir + "/junk.png";
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_FALSE(load_image(junk, back, &error));
  EXPECT_FALSE(save_png(PixelImage{}, dir + "/empty.png", &error));
  EXPECT_FALSE(save_png(img, dir + "/no/such/folder/x.png", &error));
}
