// Motion conventions, the desktop stand-ins for tilt and head tracking, and the language list.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/locale.h"
#include "engine/input/motion.h"

using namespace eng;

namespace {

void expect_near(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(Motion, PadReadingsInPhoneAxes) {
  const float g = SDL_STANDARD_GRAVITY;
  struct Case {
    const char* pose;
    float accel[3];
    Vec3 gravity;
  } cases[] = {
      {"lying flat", {0, g, 0}, {0, 0, -1}},
      {"far edge raised to upright", {0, 0, -g}, {0, -1, 0}},
      {"rolled right side down", {-g, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) expect_near(gravity_from_pad_accel(c.accel), c.gravity, 1e-6f, c.pose);
  // A phone's own accelerometer reads in phone axes already.
  const Case device[] = {
      {"phone lying flat, screen up", {0, 0, g}, {0, 0, -1}},
      {"phone upright facing the player", {0, g, 0}, {0, -1, 0}},
      {"phone rolled right side down", {-g, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : device) expect_near(gravity_from_device_accel(c.accel), c.gravity, 1e-6f, c.pose);
  const float spin[3] = {1, 2, 3};
  expect_near(rate_from_pad_gyro(spin), {1, -3, 2}, 0, "gyro axes follow the same mapping");
}

TEST(Motion, TiltEmulationCoversTheUsefulRange) {
  TiltEmulation tilt;
  const float c45 = std::sqrt(0.5f);
  struct Case {
    const char* where;
    Vec2 offset;
    Vec3 gravity;
  } cases[] = {
      {"centre: the 45 degree rest", {0, 0}, {0, -c45, -c45}},
      {"right edge: rolled 60 degrees", {1, 0}, {std::sin(60 * kDeg2Rad), -0.5f * c45, -0.5f * c45}},
      {"left edge", {-1, 0}, {-std::sin(60 * kDeg2Rad), -0.5f * c45, -0.5f * c45}},
      {"top: tipped to 85 degrees", {0, 1}, {0, -std::cos(85 * kDeg2Rad), -std::sin(85 * kDeg2Rad)}},
      {"bottom: raised to 5 degrees", {0, -1}, {0, -std::cos(5 * kDeg2Rad), -std::sin(5 * kDeg2Rad)}},
      {"beyond the window is the edge", {3, -7}, {std::sin(60 * kDeg2Rad), -0.5f * std::cos(5 * kDeg2Rad), -0.5f * std::sin(5 * kDeg2Rad)}},
  };
  for (const Case& c : cases) {
    Vec3 g = tilt.gravity(c.offset);
    expect_near(g, c.gravity, 1e-5f, c.where);
    EXPECT_NEAR(g.magnitude(), 1.0f, 1e-5f) << c.where;
  }
  // The game's pitch term 0.5 (a.y - a.z) is zero at rest and grows as the top tips away.
  auto pitch = [&](Vec2 o) {
    Vec3 a = tilt.gravity(o);
    return 0.5f * (a.y - a.z);
  };
  EXPECT_NEAR(pitch({0, 0}), 0.0f, 1e-6f);
  EXPECT_GT(pitch({0, 0.5f}), 0.1f);
  EXPECT_LT(pitch({0, -0.5f}), -0.1f);
}

TEST(Motion, LookEmulationTurnsAnUprightDevice) {
  LookEmulation look;
  // The camera looks out of the back of the phone: -z in device axes.
  auto view = [&](Vec2 o) { return look.attitude(o) * Vec3{0, 0, -1}; };
  expect_near(view({0, 0}), {0, 1, 0}, 1e-5f, "north");
  expect_near(view({1, 0}), {1, 0, 0}, 1e-5f, "east, a quarter turn right");
  expect_near(view({0, 1}), {0, 0.5f, std::sin(60 * kDeg2Rad)}, 1e-5f, "60 degrees up");
  expect_near(gravity_of(look.attitude({0.3f, 0})), {0, -1, 0}, 1e-5f, "turning keeps it upright");
}

TEST(Motion, GyroIntegrationTurnsAndSettlesOnGravity) {
  GyroIntegrator gyro;
  gyro.reset();
  // A quarter turn about the screen's normal while lying flat, 100 readings a second.
  for (int i = 0; i < 100; ++i) gyro.step({0, 0, kPi / 2}, {0, 0, -1}, 0.01f);
  expect_near(gyro.attitude() * Vec3{0, 1, 0}, {-1, 0, 0}, 1e-3f, "the top now points west");
  // Started with a wrong idea of down, the estimate is pulled to the accelerometer's.
  GyroIntegrator drifted;
  drifted.reset(axis_rotation({1, 0, 0}, 0.3f));
  for (int i = 0; i < 2000; ++i) drifted.step({0, 0, 0}, {0, 0, -1}, 0.01f);
  expect_near(gravity_of(drifted.attitude()), {0, 0, -1}, 1e-3f, "settled flat");
  // A stall in the readings is skipped, not integrated as one huge turn.
  Quat before = gyro.attitude();
  gyro.step({5, 0, 0}, {}, 3.0f);
  EXPECT_EQ(gyro.attitude(), before);
}

TEST(Locale, SdlListsBecomeLanguageCountryStrings) {
  SDL_Locale list[] = {{"zh", "CN"}, {"en", "US"}, {"fr", nullptr}, {"", "XX"}, {"zh", "CN"}, {"de", ""}, {nullptr, nullptr}};
  EXPECT_EQ(locale_strings(list), (std::vector<std::string>{"zh_CN", "en_US", "fr", "de"}));
  EXPECT_TRUE(locale_strings(nullptr).empty());
  SDL_Locale none[] = {{nullptr, nullptr}};
  EXPECT_TRUE(locale_strings(none).empty());
}

}  // namespace
