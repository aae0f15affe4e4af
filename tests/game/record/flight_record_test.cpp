// The flight's record on its own: no controller, no panels, no scene content.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/record/flight_record.h"

namespace {

TEST(FlightRecord, BulletHolesShowAtFullOpacityAndFadeEachStep) {
  eng::Scene scene;
  FlightRecord& r = *scene.create_object("Record").add_component<FlightRecord>();
  // The count itself is one past the last valid index; -1 is one before the first. Neither may
  // touch a hole.
  r.InitBH(FlightRecord::kBulletHoles);
  r.InitBH(-1);
  for (float a : r.bulletHoles) EXPECT_EQ(a, 0.0f) << "indices outside the six holes are ignored";
  r.InitBH(2);
  EXPECT_EQ(r.bulletHoles[2], 1.0f);
  r.UpdateBH();
  EXPECT_FLOAT_EQ(r.bulletHoles[2], 0.99f);
  int steps = 1;
  // The count starts at 1 for the update already made above. A hundred steps of 0.01 leave a tiny
  // positive remainder in float, so one more is needed to pass zero. The limit of 200 ends the
  // loop if fading ever stalls.
  for (; r.bulletHoles[2] > 0 && steps < 200; ++steps) r.UpdateBH();
  EXPECT_EQ(steps, 101) << "a hundred steps and the float's rounding";
  // That last step lands between -0.01 and 0. Another subtraction would fall below -0.01, so the
  // same check after the next update proves that fading has stopped.
  EXPECT_GT(r.bulletHoles[2], -0.01f) << "a hole stops fading once it is gone";
  r.UpdateBH();
  EXPECT_GT(r.bulletHoles[2], -0.01f);
  r.InitBH(2);
  EXPECT_EQ(r.bulletHoles[2], 1.0f) << "a new hit brings it back";
}

TEST(FlightRecord, TheRunningObjectiveAndTheStepCount) {
  eng::Scene scene;
  FlightRecord* r = scene.create_object("Record").add_component<FlightRecord>();
  // With an empty list there is no objective to point at, and callers get null.
  EXPECT_EQ(r->CurrentObjective(), nullptr);
  Objective o;
  o.type = ObjectiveType::Landing;
  r->objectives = {Objective{}, o};
  r->obj_index = 1;
  // Must hold before the next line dereferences the pointer.
  ASSERT_NE(r->CurrentObjective(), nullptr);
  EXPECT_EQ(r->CurrentObjective()->type, ObjectiveType::Landing);
  r->obj_index = 2;
  EXPECT_EQ(r->CurrentObjective(), nullptr) << "past the list";
  r->obj_index = -1;
  EXPECT_EQ(r->CurrentObjective(), nullptr);
  for (int k = 0; k < 5; ++k) scene.run_fixed_step();
  EXPECT_EQ(r->frame_i, 5) << "a record without a controller counts the steps";
}

}  // namespace
