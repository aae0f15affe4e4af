// The economy's clock: the fuel step shared by the menu and the flight, the finish prices, the
// time labels, and the timer pass over deliveries and upgrades, including a record whose
// timers no clock could have written.
#include <gtest/gtest.h>

#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/economy_clock.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/hangar_rules.h"

namespace {

// Checks the game's timed economy against a clock that moves only when a test moves it. The first
// tests call the fuel step, the price and the label functions with plain numbers. The fixture's
// tests work on the whole record: they buy something, advance the clock, often restart from the
// store, and let RunTimerPass settle what has fallen due. That pass changes the record, stores it
// and reports what it delivered, upgraded or repaired, along with the waits of the plane on
// display. Times are in ticks throughout.
constexpr int64_t kMinute = eng::kTicksPerMinute;
constexpr int64_t kSecond = eng::kTicksPerSecond;
// A fixed reading to count from, so that no result depends on the machine's own clock.
constexpr int64_t kNow = 638'000'000'000'000'000LL;
// Not a plane's id: the pass still settles all planes but has no waits to show.
constexpr int kNoPlaneShown = -1;

struct FuelCase {
  const char* name;
  int fuel;
  int64_t dueAgo;  // how long ago the next unit fell due (negative: still ahead)
  int fuelAfter;
  int64_t nextIn;  // the next unit's time from now, after the step
  // What FuelStep returns. It is also true for a full tank whose time has passed: no unit is
  // gained, but fuelTime moves on.
  bool added;
};

// Once overdue, the step adds one unit plus one for each further whole period. 12 minutes late at
// 5 a unit gives 1 + 2 = 3, and the due time moves 15 minutes on, to 3 minutes from now, so the
// part of a period already waited is kept. Only on reaching the limit does a fresh period start
// from now.
TEST(FuelStep, AddsWhatFellDueKeepingTheRhythm) {
  const FuelCase cases[] = {
      {"12 minutes past: k = 2, three units, the next in 3 minutes", 150, 12 * kMinute, 153, 3 * kMinute, true},
      {"an hour past at 199: full, a fresh period", 199, 60 * kMinute, 200, 5 * kMinute, true},
      {"full for 5 minutes: stays full, a fresh period", 200, 5 * kMinute, 200, 5 * kMinute, true},
      {"exactly due: nothing yet", 150, 0, 150, 0, false},
      {"ahead (the clock was set back): nothing", 150, -30 * kMinute, 150, 30 * kMinute, false},
      {"one tick past: one unit, the next a period on", 10, 1, 11, 5 * kMinute - 1, true},
  };
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.name);
    int fuel = c.fuel;
    // Both values are passed by reference and updated in place, so each case works on its own
    // copies.
    int64_t fuelTime = kNow - c.dueAgo;
    EXPECT_EQ(FuelStep(fuel, fuelTime, kNow, 5 * kMinute, 200), c.added);
    EXPECT_EQ(fuel, c.fuelAfter);
    EXPECT_EQ(fuelTime - kNow, c.nextIn);
  }
}

// The result is cut down, not rounded: 60 minutes give 2 * 3.86 = 7.72 and cost 7. Below one, and
// for a time already past, the price stays at 1.
TEST(FinishPrice, TwoTimesTheMinutesToThePower0_33AtLeastOne) {
  const std::pair<double, int64_t> cases[] = {{0, 1},  {0.5, 1},   {1, 2},    {10, 4},   {60, 7},
                                              {180, 11}, {720, 17}, {1440, 22}, {59.5, 7}, {-5, 1}};
  for (auto [minutes, gold] : cases) {
    EXPECT_EQ(FinishPrice(static_cast<int64_t>(minutes * kMinute)), gold) << minutes << " minutes";
  }
}

TEST(TimeLabels, RemainingTimesShowAllHoursTheFuelTimerTheHourOfTheDay) {
  EXPECT_EQ(TimeLeftLabel(59 * kMinute + 30 * kSecond), "00:59:30");
  EXPECT_EQ(TimeLeftLabel(30 * 60 * kMinute), "30:00:00");
  EXPECT_EQ(TimeLeftLabel(-kMinute), "00:00:00");
  EXPECT_EQ(FuelTimerLabel(4 * kMinute + 59 * kSecond), "00:04:59");
  EXPECT_EQ(FuelTimerLabel(25 * 60 * kMinute + 61 * kSecond), "01:01:01") << "a day ahead shows the hours modulo 24";
}

// Gives each test a fresh record, an empty store in memory and a clock standing at kNow. The funds
// and diamonds are raised so that no purchase fails for want of money.
class TimerPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_utc_clock(&clock_);
    GameData::store = store_.get();
    GameData::Init();
    GameData::gameSave.funds = 10'000'000;
    GameData::gameSave.diamonds = 1000;
  }
  // Takes back the global pointers before the clock and the store they point to are destroyed with
  // the fixture.
  void TearDown() override {
    GameData::store = nullptr;
    eng::set_utc_clock(nullptr);
  }
  GAMESAVE& save() { return GameData::gameSave; }
  // Ask again after Restart instead of keeping the reference, because loading replaces the record
  // it points into.
  PLANESAVE& plane(int id) { return save().planeSave[static_cast<size_t>(id)]; }
  // Closes the game and opens it again: the stored record replaces the one in memory.
  void Restart() {
    // Init first puts the defaults back, so whatever was not stored is lost, as it would be in a
    // real restart.
    GameData::Init();
    ASSERT_TRUE(GameData::LoadGame());
  }

  eng::ManualClock clock_{kNow};
  std::unique_ptr<eng::KeyValueStore> store_ = eng::KeyValueStore::in_memory();
};

TEST_F(TimerPassTest, ShowsTheDisplayedPlanesWaitsAndTheirPrices) {
  ASSERT_EQ(BuyPlane(save(), 4, kNow), Purchase::Done);  // 180 minutes' delivery
  // Set directly, which skips the plane's own delivery and leaves only its upgrades running.
  plane(2).state = PlaneState::Owned;
  ASSERT_EQ(BuyUpgrade(save(), 2, 0, kNow), Purchase::Done);  // 10 minutes
  ASSERT_EQ(BuyUpgrade(save(), 2, 3, kNow), Purchase::Done);
  clock_.advance(kMinute);
  TimerPass shown4 = RunTimerPass(4);
  EXPECT_TRUE(shown4.delivery.running);
  EXPECT_EQ(shown4.delivery.ticksLeft, 179 * kMinute);
  EXPECT_EQ(shown4.delivery.finishPrice, FinishPrice(179 * kMinute));
  EXPECT_FALSE(shown4.upgrades[0].running) << "plane 2 is not on display";
  TimerPass shown2 = RunTimerPass(2);
  EXPECT_FALSE(shown2.delivery.running);
  EXPECT_TRUE(shown2.upgrades[0].running);
  EXPECT_TRUE(shown2.upgrades[3].running);
  EXPECT_EQ(shown2.upgrades[0].finishPrice, 4) << "9 minutes left";
  EXPECT_FALSE(shown2.upgrades[1].running);
}

TEST_F(TimerPassTest, DeliveriesAndUpgradesCompleteWhileTheGameIsClosed) {
  ASSERT_EQ(BuyPlane(save(), 2, kNow), Purchase::Done);  // 30 minutes
  plane(4).state = PlaneState::Owned;
  ASSERT_EQ(BuyUpgrade(save(), 4, 1, kNow), Purchase::Done);  // 60 minutes
  save().fuel = 100;
  save().fuelTime = kNow + 5 * kMinute;
  GameData::SaveGame();
  // Taken after both purchases, so any later difference would mean a second charge.
  const int64_t funds = save().funds;

  clock_.advance(45 * kMinute);  // the game is closed meanwhile
  Restart();
  TimerPass pass = RunTimerPass(kNoPlaneShown);
  EXPECT_EQ(pass.delivered, std::vector<int>{2});
  EXPECT_TRUE(pass.upgraded.empty()) << "the upgrade still has 15 minutes";
  EXPECT_EQ(plane(2).state, PlaneState::Owned);
  EXPECT_EQ(plane(2).finishTime, 0);
  // The first unit fell due 40 minutes ago: one plus 40 / 5 = 8 more makes 9.
  EXPECT_EQ(save().fuel, 109) << "units due at 5, 10, .. 45 minutes";

  // Now 61 minutes after the purchase, one past the upgrade's 60. The Restart below needs no
  // SaveGame, since the pass has stored the record.
  clock_.advance(16 * kMinute);
  Restart();
  pass = RunTimerPass(kNoPlaneShown);
  ASSERT_EQ(pass.upgraded.size(), 1u);
  EXPECT_EQ(pass.upgraded[0], (std::array<int, 2>{4, 1}));
  EXPECT_EQ(plane(4).upgradeStage[1], 1);
  EXPECT_EQ(plane(4).upgradeState[1], UpgradeState::Idle);
  EXPECT_EQ(save().funds, funds) << "nothing is charged again";
}

TEST_F(TimerPassTest, APurchaseCompletesOnceAcrossARestartInTheMiddleOfItsDelivery) {
  const int64_t funds = save().funds;
  ASSERT_EQ(BuyPlane(save(), 6, kNow), Purchase::Done);  // 720 minutes
  GameData::SaveGame();
  clock_.advance(300 * kMinute);
  Restart();
  EXPECT_TRUE(RunTimerPass(6).delivered.empty());
  EXPECT_EQ(BuyPlane(save(), 6, clock_.now_ticks()), Purchase::NotOffered) << "a plane under way is not sold again";
  // 300 + 421 = 721 minutes, one past the delivery's 720.
  clock_.advance(421 * kMinute);
  Restart();
  EXPECT_EQ(RunTimerPass(6).delivered, std::vector<int>{6});
  Restart();
  EXPECT_TRUE(RunTimerPass(6).delivered.empty()) << "the stored record holds the completion";
  EXPECT_EQ(plane(6).state, PlaneState::Owned);
  EXPECT_EQ(save().funds, funds - GameData::planeData[6].priceFund);
  EXPECT_EQ(save().totalFundsSpent, GameData::planeData[6].priceFund);
}

// Spoils six values: the times of planes 3, 5 and 8, plane 7's running upgrade at the top stage,
// the fuel and its time. A time too far ahead is shortened to a full wait, one far in the past
// counts as due, and neither funds nor diamonds are touched.
TEST_F(TimerPassTest, ImpossibleTimersAreBroughtWithinReachAndNothingIsLost) {
  plane(3).state = PlaneState::Delivering;
  plane(3).finishTime = INT64_MAX;
  plane(5).state = PlaneState::Delivering;
  plane(5).finishTime = -7;
  plane(7).state = PlaneState::Owned;
  plane(7).upgradeState[2] = UpgradeState::Running;
  plane(7).upgradeStage[2] = 5;  // nothing left to complete
  plane(7).upgradeTime[2] = kNow + kMinute;
  plane(8).state = PlaneState::Owned;
  plane(8).upgradeState[0] = UpgradeState::Running;
  plane(8).upgradeTime[0] = INT64_MIN;
  save().fuel = -3;
  save().fuelTime = INT64_MIN;  // now - fuelTime would overflow
  const int64_t funds = save().funds, gold = save().diamonds;

  TimerPass pass = RunTimerPass(kNoPlaneShown);
  EXPECT_EQ(pass.repaired.size(), 6u);
  EXPECT_EQ(plane(3).state, PlaneState::Delivering);
  EXPECT_EQ(plane(3).finishTime, kNow + GameData::planeData[3].time) << "the whole wait from now";
  EXPECT_EQ(plane(5).state, PlaneState::Owned) << "a reading before the year 1 is due";
  EXPECT_EQ(plane(7).upgradeStage[2], 5);
  EXPECT_EQ(plane(7).upgradeState[2], UpgradeState::Idle);
  EXPECT_EQ(plane(8).upgradeStage[0], 1);
  // A fuel time that far back is overdue by more than a full tank, whatever the negative amount
  // was.
  EXPECT_EQ(save().fuel, GameData::maxFuel);
  EXPECT_EQ(save().funds, funds);
  EXPECT_EQ(save().diamonds, gold);
  EXPECT_TRUE(RunTimerPass(kNoPlaneShown).repaired.empty()) << "the repaired record is stored";
}

TEST_F(TimerPassTest, AClockSetBackByHoursOnlyDelays) {
  ASSERT_EQ(BuyPlane(save(), 2, kNow), Purchase::Done);
  clock_.set(kNow - 6 * 60 * kMinute);
  const TimerPass pass = RunTimerPass(2);
  EXPECT_TRUE(pass.repaired.empty());
  // 390 minutes left is more than the 30 of a whole delivery, yet it is not repaired: a clock set
  // back by hours must not count as an impossible timer.
  EXPECT_EQ(pass.delivery.ticksLeft, (6 * 60 + 30) * kMinute);
}

}  // namespace
