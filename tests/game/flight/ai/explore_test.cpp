/*
 * Flies two scenes and prints their course for reading by eye. The first has a wingman join a
 * leader and prints its distance from a station 50 m to the left of and 50 m behind the leader;
 * the second follows a patrol to its last waypoint and prints the turning there. Neither checks
 * anything, so a bad flight still passes.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "game/flight/ai/pilots.h"
#include "support/ai_scenes.h"
using namespace ai_test;
using eng::Vec3;
namespace {
TEST(Explore, Wingman) {
  AiWorld w;
  Airplane& l = flying(w, {0, 1500, 0}, 0, 0, 110);
  l.waypoint = {&route_point(w, {3000, 1500, 20000}, 110), &route_point(w, {-3000, 1200, 40000}, 110)};
  Airplane& m = flying(w, {-200, 1400, -400}, 20, 1, 100);
  m.enemy = &l.transform();
  for (int i = 0; i < 5000; ++i) {
    w.step();
    Vec3 Fe = l.transform().forward();
    Vec3 r = Vec3::cross(Vec3::up(), Fe).normalized();
    Vec3 st = l.transform().position() - r * 50.0f - Fe * 50.0f;
    if (i % 100 == 0)
      std::printf("%d d %.1f mag %.1f thr %.2f rel %.1f lrel %.1f joy %.2f %.2f y %.0f\n", i, Vec3::distance(st, m.transform().position()), m.mag, m.throttle,
                  m.relativeSpeed.z, l.relativeSpeed.z, m.joystick.x, m.joystick.y, m.transform().position().y);
  }
}
TEST(Explore, PatrolCircle) {
  AiWorld w;
  Airplane& a = flying(w, {0, 800, 0}, 0, 2, 110);
  eng::Transform& last = route_point(w, {2000, 800, 6000}, 110);
  a.waypoint = {&route_point(w, {0, 800, 3000}, 110), &last};
  float yaw = 0, prev = a.transform().euler_angles().y;
  for (int i = 0; i < 8000; ++i) {
    w.step();
    float y = a.transform().euler_angles().y;
    // Adding up the shortest changes carries the total past a full circle: going from 359 to 1
    // degrees adds 2, not -358.
    yaw += eng::mathf::delta_angle(prev, y); prev = y;
    Vec3 d = last.position() - a.transform().position(); d.y = 0;
    if (i % 200 == 0) std::printf("%d wp %d dist %.0f yaw %.0f joy %.3f %.3f y %.0f v %.0f\n", i, a.wp_i, d.magnitude(), yaw, a.joystick.x, a.joystick.y, a.transform().position().y, a.relativeSpeed.z);
  }
}
}
