/*
 * Checks vectors, quaternions, matrices, random numbers and noise against hand-worked values, and
 * against properties that must hold whatever the implementation, such as an inverse undoing its
 * matrix. The rotation cases fix the conventions other code depends on: a left-handed frame with y
 * up, angles in degrees, and Euler turns applied z first, then x, then y. Where several answers
 * are equally right, the tests compare the resulting rotation or direction and not the stored
 * numbers. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/math/mat4.h"
#include "engine/math/noise.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"

using namespace eng;

namespace {
// The tolerance applies to each component separately. Callers raise it where rounding errors add
// up, as in a matrix multiplied by its inverse.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// Hand-checked rotations of the left-handed, y-up frame.
TEST(Quat, RotatesAxesAsTheFrameSays) {
  struct Case { const char* what; Quat q; Vec3 in; Vec3 out; };
  // The mixed Euler cases tell the orders apart. With (90, 90, 0), pitching first sends forward to
  // down, which the yaw then leaves alone; yawing first would send it to right, which the pitch
  // leaves alone.
  const Case cases[] = {
      {"90 about y turns forward to right", Quat::angle_axis(90, Vec3::up()), Vec3::forward(), Vec3::right()},
      {"90 about y turns right to back", Quat::angle_axis(90, Vec3::up()), Vec3::right(), Vec3::back()},
      {"90 about x pitches forward down", Quat::angle_axis(90, Vec3::right()), Vec3::forward(), Vec3::down()},
      {"90 about z rolls up to left", Quat::angle_axis(90, Vec3::forward()), Vec3::up(), Vec3::left()},
      {"euler y 90 equals angle-axis", Quat::euler(0, 90, 0), Vec3::forward(), Vec3::right()},
      {"euler applies z, then x, then y", Quat::euler(90, 90, 0), Vec3::forward(), Vec3::down()},
      {"euler z first: up rolled left then yawed", Quat::euler(0, 90, 90), Vec3::up(), Vec3::forward()},
      {"inverse undoes", Quat::inverse(Quat::euler(30, 40, 50)) * Quat::euler(30, 40, 50), Vec3{1, 2, 3}, Vec3{1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_near(c.q * c.in, c.out);
  }
}

// With a pitch of 90 or -90, yaw and roll turn about the same axis, so many triples describe one
// rotation. The angles read back are therefore rebuilt into a quaternion and compared as
// rotations, not number by number.
TEST(Quat, EulerAnglesRoundTripIncludingStraightUpAndDown) {
  const Vec3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {89.9f, 10, 0}, {90, 30, 0}, {-90, 45, 0}, {0, 0, 0}, {300, 359, 1}};
  for (Vec3 e : angles) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    Quat q = Quat::euler(e);
    Vec3 back = q.euler_angles();
    for (int i = 0; i < 3; ++i) {
      // Angles come back in the range 0 up to but not including 360, so an input of -45 cannot
      // come back as -45.
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    Quat q2 = Quat::euler(back);
    EXPECT_LT(Quat::angle(q, q2), 0.05f);
  }
}

TEST(Quat, LookFromToAndSlerp) {
  expect_near(Quat::look_rotation(Vec3::right()) * Vec3::forward(), Vec3::right());
  expect_near(Quat::look_rotation(Vec3::right()) * Vec3::up(), Vec3::up());
  expect_near(Quat::look_rotation({0, 0, 1}, {1, 1, 0}) * Vec3::up(), Vec3{1, 1, 0}.normalized());
  // Degenerate inputs: zero forward gives identity; forward along up keeps forward.
  EXPECT_EQ(Quat::look_rotation(Vec3::zero()), Quat::identity());
  // With forward along up the roll is undefined, so only the forward direction is checked. The
  // same goes for the half turn below, which can be made about any axis perpendicular to forward.
  expect_near(Quat::look_rotation(Vec3::up()) * Vec3::forward(), Vec3::up());
  expect_near(Quat::from_to_rotation(Vec3::forward(), Vec3::right()) * Vec3::forward(), Vec3::right());
  expect_near(Quat::from_to_rotation(Vec3::forward(), Vec3::back()) * Vec3::forward(), Vec3::back());
  Quat half = Quat::slerp(Quat::identity(), Quat::angle_axis(90, Vec3::up()), 0.5f);
  EXPECT_NEAR(Quat::angle(Quat::identity(), half), 45.0f, 1e-3f);
  // The angle is measured the short way round: 10 and 350 degrees are 20 apart, not 340.
  EXPECT_NEAR(Quat::angle(Quat::euler(0, 10, 0), Quat::euler(0, 350, 0)), 20.0f, 1e-3f);
}

TEST(Vec3, EdgeCases) {
  // Vectors this short count as zero, which avoids dividing by almost nothing. The cut-off lies
  // between this 1e-6 and the 3e-5 that still normalizes below.
  EXPECT_EQ(Vec3(1e-6f, 0, 0).normalized(), Vec3::zero());
  EXPECT_EQ(Vec3(0, 0, 0).normalized(), Vec3::zero());
  expect_near(Vec3(0, 3e-5f, 0).normalized(), Vec3::up());
  expect_near(Vec3::cross(Vec3::up(), Vec3::forward()), Vec3::right());
  expect_near(Vec3::clamp_magnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
  expect_near(Vec3::clamp_magnitude({0.3f, 0.4f, 0}, 2.5f), {0.3f, 0.4f, 0});
  EXPECT_NEAR(Vec3::angle(Vec3::forward(), Vec3::right()), 90.0f, 1e-4f);
  EXPECT_EQ(Vec3::angle(Vec3::zero(), Vec3::right()), 0.0f);
  // Direction and length are blended separately: half way between lengths 2 and 4 is 3, along the
  // diagonal.
  expect_near(Vec3::slerp(Vec3::forward() * 2, Vec3::right() * 4, 0.5f),
              Vec3{0.70710678f, 0, 0.70710678f} * 3, 1e-4f);
  EXPECT_EQ(mathf::sign(0.0f), 1.0f);
  EXPECT_NEAR(mathf::delta_angle(350, 10), 20.0f, 1e-5f);
}

TEST(Mat4, TrsInverseAndProjection) {
  Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 2, 2});
  Vec3 p{4, -5, 6};
  expect_near(m.inverse().transform_point(m.transform_point(p)), p, 1e-4f);
  Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 1, 1000);
  // A point straight ahead lands in the middle of the view; one behind the camera has w < 0.
  Vec4 ahead = proj * Vec4(0, 0, 10, 1);
  EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-6f);
  EXPECT_GT(ahead.w, 0);
  EXPECT_LT((proj * Vec4(0, 0, -10, 1)).w, 0);
  // The near plane at 1 maps to a depth of -1 and the far plane at 1000 to +1, once divided by w.
  EXPECT_NEAR((proj * Vec4(0, 0, 1, 1)).z / (proj * Vec4(0, 0, 1, 1)).w, -1.0f, 1e-5f);
  EXPECT_NEAR((proj * Vec4(0, 0, 1000, 1)).z / (proj * Vec4(0, 0, 1000, 1)).w, 1.0f, 1e-4f);
}

TEST(Random, SeededRepeatsAndStaysInRange) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float va = a.value();
    EXPECT_EQ(va, b.value());
    differs |= va != c.value();
    EXPECT_GE(va, 0.0f);
    EXPECT_LE(va, 1.0f);
    int r = a.range(-3, 4);
    // The result is thrown away. b has to make the same draws as a in the same order, here and in
    // the two calls at the end of the loop, or the next round's comparison of a and b would fail.
    b.range(-3, 4);
    EXPECT_GE(r, -3);
    EXPECT_LT(r, 4);
    EXPECT_LE(a.inside_unit_sphere().sqr_magnitude(), 1.0f);
    EXPECT_LE(a.inside_unit_circle().sqr_magnitude(), 1.0f);
    b.inside_unit_sphere();
    b.inside_unit_circle();
  }
  EXPECT_TRUE(differs);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Noise, SmoothAndInUnitRange) {
  // Both start at the wrong end of the range, so the first samples replace them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 4000; ++i) {
    float x = i * 0.137f, y = i * 0.071f;
    float n = perlin_noise(x, y);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    // Catches jumps between cells: a step of 0.001 may change the noise by less than 0.01.
    EXPECT_LT(std::fabs(perlin_noise(x + 0.001f, y) - n), 0.01f);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // Without these two checks, a constant 0.5 would pass as smooth and in range.
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  EXPECT_EQ(perlin_noise(3.5f, 7.25f), perlin_noise(3.5f, 7.25f));
}
