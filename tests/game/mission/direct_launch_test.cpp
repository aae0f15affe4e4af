// A flight launched without the menu in the plane a campaign mission offers (--offered-plane):
// the plane, the least upgrade stages that reach the mission's PV, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game/data/game_data.h"
#include "game/mission/direct_launch.h"

namespace {

// Runs the campaign missions that offer a plane through MakeLaunchParams and checks the result
// against StagesForValue, called separately with the same plane and value. Where the value is out
// of reach the launch must fail with an error; otherwise plane and figures must match those
// stages. A second test feeds in bad modes, missions and planes, then probes both sides of the
// highest reachable value. The campaign and plane tables are static data, so each test calls
// GameData::EnsureLoaded before reading them.
constexpr int kTopStage = 5;

// The performance value of a plane at `stages` less one stage of figure `i`.
float ValueWithOneLess(int plane, std::array<int, 4> stages, size_t i) {
  stages[i] -= 1;
  return GameData::PerformanceValue(plane, stages);
}

TEST(DirectLaunch, OfferedPlaneFliesTheMissionsPlaneAtTheLeastStagesItsValueNeeds) {
  GameData::EnsureLoaded();
  for (int mode = 0; mode < static_cast<int>(GameData::campaignData.size()); ++mode) {
    const auto& missions = GameData::campaignData[static_cast<size_t>(mode)].missionData;
    for (int mission = 0; mission < static_cast<int>(missions.size()); ++mission) {
      const MISSIONDATA& m = missions[static_cast<size_t>(mission)];
      if (m.hangerPlanes.empty()) continue;
      SCOPED_TRACE("campaign " + std::to_string(mode) + " mission " + std::to_string(mission));
      DirectLaunch d;
      d.mode = mode;
      d.mission = mission;
      d.offered = DirectLaunch::Offered::FirstPlane;
      LaunchParams p;
      const std::string error = MakeLaunchParams(d, p);
      std::array<int, 4> stages{};
      if (!StagesForValue(m.hangerPlanes.front(), m.PV, stages).empty()) {
        EXPECT_NE(error.find("cannot reach"), std::string::npos) << error;
        continue;
      }
      ASSERT_EQ(error, "");
      EXPECT_EQ(p.playerID, m.hangerPlanes.front());
      const int plane = p.playerID;
      EXPECT_GE(GameData::PerformanceValue(plane, stages) + 1e-3f, m.PV);
      // The least: the stage added last (the highest figure of the last round) was needed.
      size_t last = 0;
      // With >= the later of equal stages wins: {2, 2, 1, 1} gives last = 1, not 0.
      for (size_t i = 0; i < stages.size(); ++i) {
        if (stages[i] >= stages[last]) last = i;
      }
      // At all zeros there is no stage to take away, so the check for the least is skipped.
      if (stages[last] > 0) {
        EXPECT_LT(ValueWithOneLess(plane, stages, last) + 1e-3f, m.PV);
      }
      for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_FLOAT_EQ(p.playerSpec[i], GameData::Figure(plane, static_cast<int>(i), stages[i])) << "figure " << i;
    }
  }
}

TEST(DirectLaunch, OfferedPlaneRefusesWhatTheMissionDoesNotOffer) {
  GameData::EnsureLoaded();
  const MISSIONDATA& first = GameData::campaignData[1].missionData[0];
  // Finds the smallest plane number missing from the offer: a list of 0, 1 and 3 gives 2.
  int notOffered = 0;
  while (std::find(first.hangerPlanes.begin(), first.hangerPlanes.end(), notOffered) != first.hangerPlanes.end()) ++notOffered;
  struct Case {
    int mode, mission, plane;
    DirectLaunch::Offered offered;
    const char* error_part;
  };
  const Case cases[] = {
      {10, 0, 0, DirectLaunch::Offered::FirstPlane, "not a campaign"},
      {20, 0, 0, DirectLaunch::Offered::FirstPlane, "not a campaign"},
      {1, 999, 0, DirectLaunch::Offered::FirstPlane, "mission 999 does not exist"},
      {1, -1, 0, DirectLaunch::Offered::FirstPlane, "mission -1 does not exist"},
      {1, 0, notOffered, DirectLaunch::Offered::ThisPlane, "does not offer plane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error_part);
    DirectLaunch d;
    d.mode = c.mode;
    d.mission = c.mission;
    d.plane = c.plane;
    d.offered = c.offered;
    LaunchParams p;
    EXPECT_NE(MakeLaunchParams(d, p).find(c.error_part), std::string::npos);
  }
  std::array<int, 4> stages{};
  const float top = GameData::PerformanceValue(0, std::array<int, 4>{kTopStage, kTopStage, kTopStage, kTopStage});
  // One point above the full-stage value must be refused, while exactly that value must succeed
  // and needs all four figures at 5.
  EXPECT_NE(StagesForValue(0, top + 1, stages).find("cannot reach"), std::string::npos);
  EXPECT_EQ(StagesForValue(0, top, stages), "");
  EXPECT_EQ(stages, (std::array<int, 4>{kTopStage, kTopStage, kTopStage, kTopStage}));
}

}  // namespace
