// The game tables and a new player's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/storage/clock.h"
#include "game/data/game_data.h"

namespace {

constexpr int64_t kMinute = eng::kTicksPerMinute;

// Init fills the static tables and the new record that the tests read. The manual clock makes the
// record's fuelTime predictable.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_utc_clock(&clock_);
    GameData::Init();
  }
  // clock_ is about to be destroyed with the fixture, so the global pointer to it must go first.
  void TearDown() override { eng::set_utc_clock(nullptr); }

  eng::ManualClock clock_{637'000'000'000'000'000LL};
};

const MISSIONDATA& Mission(int campaign, int mission) { return GameData::campaignData[campaign].missionData[mission]; }

TEST_F(TablesTest, Constants) {
  EXPECT_EQ(GameData::maxFuel, 200);
  EXPECT_EQ(GameData::fuelTicks, 5 * kMinute);
}

// An empty stages list stands for stage 0 in all four figures.
struct PvCase {
  int plane;
  std::vector<int> stages;
  float value;
};

TEST_F(TablesTest, PerformanceValues) {
  // The expected values equal 25 times the sum of the plane's four spec figures, plus 1 for each
  // upgrade stage (25 times the plus of 0.04). For plane 0 that is 25 * (0.16 + 0.18 + 0.16 +
  // 0.14) = 16, and with all four figures at stage 5 it is 16 + 20 = 36.
  const PvCase cases[] = {
      {0, {}, 16},  {1, {}, 16},  {2, {}, 24},  {3, {}, 24},  {4, {}, 32},  {5, {}, 32},  {6, {}, 40},
      {7, {}, 40},  {8, {}, 48},  {9, {}, 48},  {10, {}, 45}, {11, {}, 45}, {12, {}, 20}, {13, {}, 40},
      {0, {1, 0, 0, 0}, 17},      {0, {0, 0, 0, 5}, 21},      {0, {5, 5, 5, 5}, 36},      {8, {5, 5, 5, 5}, 68},
  };
  for (const PvCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << c.plane);
    // The figures are float fractions such as 0.16f, so their sum may miss the whole number by a
    // little.
    EXPECT_NEAR(GameData::PerformanceValue(c.plane, c.stages), c.value, 1e-4f);
  }
}

// The launch check refuses a plane only when the mission needs more than its value + 0.001: the
// planes a campaign starts with must pass at stage 0 despite float rounding.
TEST_F(TablesTest, StartingPlanesMeetTheirFirstMissionWithinTheRoundingAllowance) {
  struct Case {
    int plane, campaign, mission;
  };
  // In each case the mission demands exactly the plane's nominal value, for example 16 for plane 0
  // and 20 for plane 12, so the slightest rounding down would refuse the plane without the
  // allowance.
  for (Case c : {Case{0, 1, 0}, Case{1, 2, 0}, Case{10, 1, 13}, Case{12, 1, 11}, Case{11, 2, 5}, Case{11, 2, 10}}) {
    SCOPED_TRACE(testing::Message() << "plane " << c.plane << " campaign " << c.campaign << " mission " << c.mission);
    const float value = GameData::PerformanceValue(c.plane, std::vector<int>{0, 0, 0, 0});
    EXPECT_FALSE(Mission(c.campaign, c.mission).PV > value + 0.001f);
  }
}

TEST_F(TablesTest, CampaignShapes) {
  EXPECT_EQ(GameData::campaignData[0].missionData.size(), 10u);
  EXPECT_EQ(GameData::campaignData[1].missionData.size(), 20u);
  EXPECT_EQ(GameData::campaignData[2].missionData.size(), 20u);
  // Each set is the union over all missions of one campaign. It catches a plane that no row offers
  // as well as one that belongs to another campaign.
  const std::set<int> offered[3] = {{4}, {0, 2, 4, 6, 8, 10, 12, 13}, {1, 3, 5, 7, 9, 11}};
  for (int c = 0; c < 3; ++c) {
    std::set<int> seen;
    for (const MISSIONDATA& m : GameData::campaignData[c].missionData) {
      EXPECT_TRUE(m.descript.empty());
      EXPECT_EQ(m.sec_weapon, 0);
      // A mission costing 3 fuel therefore has an unlockGold of 15.
      EXPECT_EQ(m.unlockGold, 5 * m.fuel);
      EXPECT_FALSE(m.hangerPlanes.empty());
      seen.insert(m.hangerPlanes.begin(), m.hangerPlanes.end());
    }
    EXPECT_EQ(seen, offered[c]) << "campaign " << c;
  }
}

// Campaigns 1 and 2 follow a rule apart from the missions flown in one special plane; the table
// in code is literal, so this catches a mistyped row.
TEST_F(TablesTest, CampaignRowsFollowTheirRule) {
  // Pairs of campaign and mission. These rows are exempt only from the PV rule; their reward and
  // fuel still follow the pattern.
  const std::set<std::pair<int, int>> special = {{1, 11}, {1, 13}, {2, 5}, {2, 10}};
  for (int c = 1; c <= 2; ++c) {
    for (int k = 0; k < 20; ++k) {
      SCOPED_TRACE(testing::Message() << "campaign " << c << " mission " << k);
      const MISSIONDATA& m = Mission(c, k);
      // Integer division raises the reward every second mission and the fuel every fifth. Mission
      // 14 gives 10000 * (7 + 1) = 80000 for 3 + 2 = 5 fuel, with a PV of 16 + 28 = 44.
      EXPECT_EQ(m.rewardFund, 10000 * (k / 2 + 1));
      EXPECT_EQ(m.fuel, 3 + k / 5);
      if (!special.count({c, k})) {
        EXPECT_EQ(m.PV, 16 + 2 * k);
      }
    }
  }
}

TEST_F(TablesTest, MissionRows) {
  struct Case {
    int campaign, mission;
    std::vector<int> planes;
    int64_t reward;
    float bonus;
    int fuel, unlockGold;
    float pv;
  };
  // The samples take in the first and last missions and all four special ones, whose PV the rule
  // test does not check. Campaign 1, mission 11 needs 20, for instance, where the rule would give
  // 38.
  const Case cases[] = {
      {0, 0, {4}, 1000, 0, 2, 10, 32},          {0, 3, {4}, 2000, 0.25f, 3, 15, 32},
      {0, 9, {4}, 3000, 0.5f, 4, 20, 32},       {1, 0, {0, 2}, 10000, 0.25f, 3, 15, 16},
      {1, 4, {2, 4, 13}, 30000, 0, 3, 15, 24},  {1, 11, {12}, 60000, 0, 5, 25, 20},
      {1, 13, {10}, 70000, 0.5f, 5, 25, 45},    {1, 14, {4, 13, 6}, 80000, 0.2f, 5, 25, 44},
      {1, 15, {4, 13, 6, 8}, 80000, 0.5f, 6, 30, 46}, {1, 19, {13, 6, 8}, 100000, 0.5f, 6, 30, 54},
      {2, 5, {11}, 30000, 0.5f, 4, 20, 45},     {2, 7, {3, 5}, 40000, 0.5f, 4, 20, 30},
      {2, 10, {11}, 60000, 0, 5, 25, 45},       {2, 19, {7, 9}, 100000, 0.5f, 6, 30, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "campaign " << c.campaign << " mission " << c.mission);
    const MISSIONDATA& m = Mission(c.campaign, c.mission);
    EXPECT_EQ(m.hangerPlanes, c.planes);
    EXPECT_EQ(m.rewardFund, c.reward);
    // Exact comparison works because the expected values are floats too: 0.2f equals the stored
    // float, while the double 0.2 would not.
    EXPECT_EQ(m.bonusMul, c.bonus);
    EXPECT_EQ(m.fuel, c.fuel);
    EXPECT_EQ(m.unlockGold, c.unlockGold);
    EXPECT_EQ(m.PV, c.pv);
  }
}

TEST_F(TablesTest, PlaneRows) {
  struct Case {
    int plane;
    int64_t price;
    int64_t deliveryMinutes;
    std::array<float, 4> spec;
  };
  const Case cases[] = {
      {0, 20000, 3, {0.16f, 0.18f, 0.16f, 0.14f}},      {1, 20000, 3, {0.16f, 0.2f, 0.14f, 0.14f}},
      {4, 120000, 180, {0.32f, 0.26f, 0.38f, 0.32f}},   {8, 800000, 1440, {0.56f, 0.4f, 0.48f, 0.48f}},
      {9, 800000, 1440, {0.48f, 0.58f, 0.42f, 0.44f}},  {10, 100000, 120, {0.05f, 0.05f, 0.85f, 0.85f}},
      {12, 80000, 60, {0.05f, 0.05f, 0.7f, 0.0f}},      {13, 300000, 720, {0.4f, 0.4f, 0.4f, 0.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << c.plane);
    const PLANEDATA& p = GameData::planeData[c.plane];
    EXPECT_EQ(p.priceFund, c.price);
    EXPECT_EQ(p.priceDiamond, 0);
    // The cases give minutes to stay readable, while the table holds clock ticks; 1440 minutes is
    // one day.
    EXPECT_EQ(p.time, c.deliveryMinutes * kMinute);
    EXPECT_EQ(p.spec, c.spec);
    EXPECT_EQ(p.plus, (std::array<float, 4>{0.04f, 0.04f, 0.04f, 0.04f}));
  }
}

TEST_F(TablesTest, UpgradeRows) {
  struct Case {
    int plane, row;
    int64_t fund, gold, minutes;
  };
  // Rows 0 to 2 cost funds and time, rows 3 and 4 only gold. The fund prices are 10, 20 and 30
  // percent of the plane's own price, and the times one, two and three thirds of its delivery
  // time. Plane 8, at 800000 and 1440 minutes, gives 80000, 160000 and 240000 with 480, 960 and
  // 1440 minutes. The gold prices are the plane's price divided by 2500 and by 2000, here 320 and
  // 400.
  const Case cases[] = {
      {8, 0, 80000, 0, 480}, {8, 1, 160000, 0, 960}, {8, 2, 240000, 0, 1440}, {8, 3, 0, 320, 0}, {8, 4, 0, 400, 0},
      {0, 0, 2000, 0, 1},    {0, 1, 4000, 0, 2},     {0, 2, 6000, 0, 3},      {0, 3, 0, 8, 0},   {0, 4, 0, 10, 0},
      {13, 2, 90000, 0, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << c.plane << " row " << c.row);
    const UPGRADEDATA& u = GameData::planeData[c.plane].upgradeData[c.row];
    EXPECT_EQ(u.priceFund, c.fund);
    EXPECT_EQ(u.priceDiamond, c.gold);
    EXPECT_EQ(u.time, c.minutes * kMinute);
  }
}

TEST_F(TablesTest, GoldRewardRows) {
  // Five rows for each campaign, at every fifth of its missions. The percent follows from the
  // mission index: index 3 of 20 missions is the fourth, so 20 percent, while in the ten missions
  // of campaign 0 index 1 already gives 20.
  const GOLDREWARD expected[15] = {
      {0, 1, 20, 5},   {0, 3, 40, 5},   {0, 5, 60, 5},   {0, 7, 80, 5},   {0, 9, 100, 10},
      {1, 3, 20, 10},  {1, 7, 40, 20},  {1, 11, 60, 30}, {1, 15, 80, 40}, {1, 19, 100, 50},
      {2, 3, 20, 10},  {2, 7, 40, 20},  {2, 11, 60, 30}, {2, 15, 80, 40}, {2, 19, 100, 50},
  };
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    const GOLDREWARD& r = GameData::goldReward[i];
    EXPECT_EQ(r.gameMode, expected[i].gameMode);
    EXPECT_EQ(r.missionID, expected[i].missionID);
    EXPECT_EQ(r.percent, expected[i].percent);
    EXPECT_EQ(r.gold, expected[i].gold);
  }
}

TEST_F(TablesTest, SceneUnlockRows) {
  // Row 0 has -1, which is no mission index; a new record has scene flag 0 set from the start.
  const SCENEUNLOCK expected[5] = {{0, -1}, {1, 5}, {2, 5}, {1, 13}, {2, 13}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GameData::sceneUnlock[i].gameMode, expected[i].gameMode) << "row " << i;
    EXPECT_EQ(GameData::sceneUnlock[i].missionID, expected[i].missionID) << "row " << i;
  }
}

TEST_F(TablesTest, InitialRecord) {
  const GAMESAVE& s = GameData::gameSave;
  EXPECT_EQ(s.funds, 20000);
  EXPECT_EQ(s.diamonds, 50);
  EXPECT_EQ(s.fuel, GameData::maxFuel);
  // Exact equality holds because the manual clock has not moved since Init ran in SetUp.
  EXPECT_EQ(s.fuelTime, clock_.now_ticks() + GameData::fuelTicks);
  EXPECT_TRUE(s.isAds);

  ASSERT_EQ(s.planeSave.size(), 50u);
  for (const PLANESAVE& p : s.planeSave) EXPECT_EQ(p, (PLANESAVE{0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));

  ASSERT_EQ(s.campaignSave.size(), 10u);
  for (int c = 0; c < 10; ++c) {
    // A new player has the first mission of campaigns 0, 1 and 2 open (0); everything else is -1,
    // including the first missions of campaigns 3 to 9.
    std::vector<int> expected(c == 0 ? 10 : 20, -1);
    if (c <= 2) expected[0] = 0;
    EXPECT_EQ(s.campaignSave[c].missionState, expected) << "campaign " << c;
  }

  std::vector<int> flags(20, 0);
  flags[0] = 1;
  EXPECT_EQ(s.sceneUnlock, flags);

  // Every statistic is zero: clear what a new player does have and nothing may be left.
  GAMESAVE rest = s;
  // These assignments work on a copy, so the shared record stays as Init built it.
  rest.funds = rest.diamonds = rest.fuelTime = 0;
  rest.fuel = 0;
  rest.isAds = false;
  rest.planeSave.clear();
  rest.campaignSave.clear();
  rest.sceneUnlock.clear();
  EXPECT_EQ(rest, GAMESAVE{});
}

}  // namespace
