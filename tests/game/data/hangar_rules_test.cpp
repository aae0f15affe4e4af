// The hangar's purchases on the record: a shortfall changes nothing, each way of paying moves
// the right balance and state, and the upgrade rows offer what the stage allows.
#include <gtest/gtest.h>

#include "engine/storage/clock.h"
#include "game/data/economy_clock.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/hangar_rules.h"

namespace {

// Times in the record are counted in ticks, so every wait below is written as a number of minutes
// times this constant.
constexpr int64_t kMinute = eng::kTicksPerMinute;
// A fixed moment passed into each purchase in place of a clock, so finish times can be checked
// exactly.
constexpr int64_t kNow = 638'000'000'000'000'000LL;

class HangarRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record and the plane table are static and outlive a test. With no store set, Init builds
    // each test a fresh start from nothing but the game's own data.
    GameData::store = nullptr;
    GameData::Init();
  }
  GAMESAVE& save() { return GameData::gameSave; }
  PLANESAVE& plane(int id) { return save().planeSave[static_cast<size_t>(id)]; }
};

TEST_F(HangarRulesTest, AShortfallIsRefusedAndNothingIsSpent) {
  plane(2).state = PlaneState::Owned;
  plane(5).state = PlaneState::Owned;
  plane(5).upgradeStage[0] = 3;  // the next stage is paid in gold
  plane(6).state = PlaneState::Delivering;
  plane(6).finishTime = kNow + 60 * kMinute;  // 7 gold
  plane(7).state = PlaneState::Owned;
  plane(7).upgradeState[1] = UpgradeState::Running;
  plane(7).upgradeTime[1] = kNow + 60 * kMinute;
  // Both balances sit below every price in the cases. 999 funds miss the 5,000 stage, and 6
  // diamonds are exactly one short of the 7 that an hour's wait costs, which catches a comparison
  // that is off by one.
  save().funds = 999;
  save().diamonds = 6;
  // A full copy, so the comparison after each case covers every field, including a state or finish
  // time changed before the balance was checked.
  const GAMESAVE before = save();
  struct Case {
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so the plane and figure
    // numbers are written into each case. kNow is a namespace constant and needs no capture.
    Purchase (*buy)(GAMESAVE&);
    Purchase refusal;
  };
  // The NotOffered cases run with the same low balances. Plane 14 is past the table of planes
  // although the record holds more entries than that, so the record's array size cannot serve as
  // the bound. Figures run from 0 to 3.
  const Case cases[] = {
      {"a plane for 120,000 funds", [](GAMESAVE& s) { return BuyPlane(s, 4, kNow); }, Purchase::NoFunds},
      {"a funds stage for 5,000", [](GAMESAVE& s) { return BuyUpgrade(s, 2, 0, kNow); }, Purchase::NoFunds},
      {"a gold stage for 48", [](GAMESAVE& s) { return BuyUpgradeGold(s, 5, 0); }, Purchase::NoGold},
      {"finishing a delivery for 7", [](GAMESAVE& s) { return FinishDelivery(s, 6, kNow); }, Purchase::NoGold},
      {"finishing an upgrade for 7", [](GAMESAVE& s) { return FinishUpgrade(s, 7, 1, kNow); }, Purchase::NoGold},
      {"an owned plane", [](GAMESAVE& s) { return BuyPlane(s, 2, kNow); }, Purchase::NotOffered},
      {"gold for a funds stage", [](GAMESAVE& s) { return BuyUpgradeGold(s, 2, 0); }, Purchase::NotOffered},
      {"a plane that keeps its figures", [](GAMESAVE& s) { return BuyUpgrade(s, 10, 0, kNow); }, Purchase::NotOffered},
      {"a plane beyond the table", [](GAMESAVE& s) { return BuyPlane(s, 14, kNow); }, Purchase::NotOffered},
      {"a figure that does not exist", [](GAMESAVE& s) { return BuyUpgrade(s, 2, 4, kNow); }, Purchase::NotOffered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.buy(save()), c.refusal);
    // The record is not rebuilt between cases, so this also confirms that the next case starts
    // from the same state.
    EXPECT_EQ(save(), before);
  }
}

TEST_F(HangarRulesTest, EachWayOfPayingMovesItsBalanceAndState) {
  save().funds = 1'000'000;
  save().diamonds = 200;
  // Funds and a wait.
  ASSERT_EQ(BuyPlane(save(), 4, kNow), Purchase::Done);
  EXPECT_EQ(plane(4).state, PlaneState::Delivering);
  // The wait for this plane is 180 minutes. Finishing it 120 minutes in leaves 60, which costs 7
  // gold.
  EXPECT_EQ(plane(4).finishTime, kNow + 180 * kMinute);
  EXPECT_EQ(save().funds, 1'000'000 - 120'000);
  EXPECT_EQ(save().totalFundsSpent, 120'000);
  // Gold cuts the wait by what is left of it.
  ASSERT_EQ(FinishDelivery(save(), 4, kNow + 120 * kMinute), Purchase::Done);
  EXPECT_EQ(plane(4).state, PlaneState::Owned);
  EXPECT_EQ(plane(4).finishTime, 0);
  EXPECT_EQ(save().diamonds, 200 - 7);
  EXPECT_EQ(save().totalGoldSpent, 7);
  // A funds stage runs, then completes by the clock.
  ASSERT_EQ(BuyUpgrade(save(), 4, 2, kNow), Purchase::Done);
  EXPECT_EQ(plane(4).upgradeState[2], UpgradeState::Running);
  EXPECT_EQ(plane(4).upgradeStage[2], 0) << "the stage comes when the time has passed";
  // A running figure offers only to be finished, whatever its stage would otherwise sell.
  EXPECT_EQ(OfferFor(save(), 4, 2), UpgradeOffer::Finish);
  // Two figures under way: finishing one charges its own price and leaves the other.
  ASSERT_EQ(BuyUpgrade(save(), 4, 3, kNow + 50 * kMinute), Purchase::Done);
  // Bought and finished at the same moment, so the whole 60 minutes are still left and cost 7
  // gold: 193 - 7 = 186.
  ASSERT_EQ(FinishUpgrade(save(), 4, 3, kNow + 50 * kMinute), Purchase::Done);
  EXPECT_EQ(save().diamonds, 193 - FinishPrice(60 * kMinute));
  EXPECT_EQ(plane(4).upgradeStage[3], 1);
  EXPECT_EQ(plane(4).upgradeState[2], UpgradeState::Running);
  // Gold stages come at once.
  plane(4).upgradeStage[0] = 3;
  // Setting the stage to 3 skips the funds stages. The first purchase goes from 3 to 4 for 48 and
  // the second from 4 to 5 for 60, leaving 186 - 108 = 78.
  ASSERT_EQ(BuyUpgradeGold(save(), 4, 0), Purchase::Done);
  ASSERT_EQ(BuyUpgradeGold(save(), 4, 0), Purchase::Done);
  EXPECT_EQ(plane(4).upgradeStage[0], 5);
  EXPECT_EQ(save().diamonds, 186 - 48 - 60);
  EXPECT_EQ(OfferFor(save(), 4, 0), UpgradeOffer::None);
  EXPECT_EQ(BuyUpgradeGold(save(), 4, 0), Purchase::NotOffered) << "stage 5 is the top";
  // Figure 0 has 5 stages, figure 1 none and figure 3 one. Figure 2 is still running, and its
  // unfinished stage does not count.
  EXPECT_EQ(TotalStages(save(), 4), 5 + 0 + 1);
}

TEST_F(HangarRulesTest, ADeliveryOfNoTimeIsOwnedAfterTheNextPass) {
  GameData::planeData[2].time = 0;
  save().funds = 1'000'000;
  ASSERT_EQ(BuyPlane(save(), 2, kNow), Purchase::Done);
  // Even without a wait the purchase leaves the handover to the timer pass. The finish time is
  // kNow itself, so a pass one tick later reports plane 2 as delivered.
  const TimerPass pass = RunTimerPass(save(), GameData::planeData, kNow + 1, 2, GameData::maxFuel, GameData::fuelTicks);
  EXPECT_EQ(pass.delivered, std::vector<int>{2});
}

TEST_F(HangarRulesTest, TheUpgradeRowOffersWhatTheStageAllows) {
  struct Case {
    // The state is a plain int, which lets a case hold a value that is no known state.
    int stage, state;
    UpgradeOffer offer;
  };
  // Stages 0 to 2 lead to a funds purchase, 3 and 4 to a gold one, and 5 is the top. The state is
  // looked at before the stage: stage 1 offers Finish while running, and Unknown for state 7
  // rather than a purchase.
  const Case cases[] = {
      {0, UpgradeState::Idle, UpgradeOffer::Funds},   {2, UpgradeState::Idle, UpgradeOffer::Funds},
      {3, UpgradeState::Idle, UpgradeOffer::Gold},    {4, UpgradeState::Idle, UpgradeOffer::Gold},
      {5, UpgradeState::Idle, UpgradeOffer::None},    {1, UpgradeState::Running, UpgradeOffer::Finish},
      {1, 7, UpgradeOffer::Unknown},
  };
  for (const Case& c : cases) {
    plane(2).upgradeStage[1] = c.stage;
    plane(2).upgradeState[1] = c.state;
    EXPECT_EQ(OfferFor(save(), 2, 1), c.offer) << "stage " << c.stage << ", state " << c.state;
  }
}

TEST_F(HangarRulesTest, PerformanceValueCountsTheStages) {
  EXPECT_FLOAT_EQ(PlanePerformance(save(), 0), 16.0f);
  plane(0).upgradeStage = {1, 0, 2, 0};
  // Each stage adds one point, whichever figure it belongs to: 16 + 1 + 0 + 2 + 0 = 19.
  EXPECT_FLOAT_EQ(PlanePerformance(save(), 0), 19.0f);
  EXPECT_TRUE(CanUpgrade(9));
  EXPECT_FALSE(CanUpgrade(11));
}

}  // namespace
