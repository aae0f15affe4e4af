// The mission list's and the hangar's rules without a widget: the mission selected when a
// campaign opens, paging and swipes, the carousel's slide, the hangar's lists and where they
// open, and the header's counters.
#include <gtest/gtest.h>

#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/menu/hangar_list.h"
#include "game/menu/menu_screens.h"
#include "game/menu/mission_pages.h"
#include "game/menu/number_counters.h"

namespace {

// Checks the rules of the mission list, the hangar and the header as plain functions and small
// state machines, with no scene loaded. Selection, paging and hangar rules take values and return
// an index or a screen. The carousel, the counters and the picture fader are stepped once a frame
// and report events, so their tests count steps and check the state between them. The short names
// for the mission states keep the tables below readable.
constexpr int L = MissionState::Locked, O = MissionState::Open, C = MissionState::Completed;

TEST(MissionPages, TheListOpensOnTheLastOpenMission) {
  struct Case {
    const char* name;
    std::vector<int> states;
    int current, selected;
  };
  // The highest open index wins, and locked missions after it do not matter: in the third case 2
  // and 4 are open, so 4 is selected. With nothing open the current selection stays.
  const Case cases[] = {
      {"a new player", {O, L, L, L}, 3, 0},
      {"0-4 completed, 5 open", {C, C, C, C, C, O, L, L}, 0, 5},
      {"a later mission opened with gold", {C, C, O, L, O, L}, 1, 4},
      {"everything completed: as it was", {C, C, C}, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectOnOpening(c.states, c.current), c.selected) << c.name;
}

TEST(MissionPages, PagingStopsAtTheEndsAndSwipesNeedMoreThanTenUnits) {
  EXPECT_EQ(PageLeft(0), 0);
  EXPECT_EQ(PageLeft(4), 3);
  EXPECT_EQ(PageRight(9, 10), 9);
  EXPECT_EQ(PageRight(3, 10), 4);
  // The limit itself is not a swipe: 100 to 110 gives None, 100 to 111 gives Left. A release at
  // the lower value gives Right.
  const std::tuple<float, float, Swipe> swipes[] = {
      {100, 111, Swipe::Left}, {100, 110, Swipe::None}, {100, 89, Swipe::Right}, {100, 90, Swipe::None}};
  for (auto [press, release, swipe] : swipes) EXPECT_EQ(SwipeOf(press, release), swipe) << press << " to " << release;
  // The row of dots is centred on 0, so the first and last of ten lie equally far out.
  EXPECT_FLOAT_EQ(MissionDotX(0, 10), -180);
  EXPECT_FLOAT_EQ(MissionDotX(9, 10), 180);
}

TEST(MissionCarousel, TheArrivingPageSlidesInFromTheSideOfTheChange) {
  // Multiplying by step mirrors the expectations, so one body covers both directions.
  for (int step : {1, -1}) {
    SCOPED_TRACE(step);
    MissionCarousel c;
    c.Init(5);
    // An unchanged mission starts no slide. The next call, with a neighbouring one, asks for the
    // arriving page to be filled before it moves.
    EXPECT_EQ(c.Update(5, 0.02f), MissionCarousel::Event::None);
    EXPECT_EQ(c.Update(5 + step, 0.02f), MissionCarousel::Event::FillArriving);
    EXPECT_FLOAT_EQ(c.arrivingX, step * MissionCarousel::kPageWidth);
    int frames = 0;
    float last = 0;
    MissionCarousel::Event e = MissionCarousel::Event::None;
    while ((e = c.Update(5 + step, 0.02f)) == MissionCarousel::Event::None && frames < 1000) {
      // For step 1, x must run from 0 towards negative values. The small tolerance lets a frame
      // pass without movement.
      EXPECT_LT(step * c.x, step * last + 1e-3f) << "page 0 moves away from the arriving side";
      last = c.x;
      ++frames;
    }
    EXPECT_EQ(e, MissionCarousel::Event::Finished);
    EXPECT_LT(frames, 100) << "the slide takes well under two seconds at 50 frames a second";
    // The finish puts page 0 back at exactly 0, ready for the next change.
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.dir, 0);
    EXPECT_EQ(c.lastMissionID, 5 + step);
  }
}

TEST(HangarList, EachWayInListsItsPlanesAndOpensWhereItShould) {
  GameData::store = nullptr;
  GameData::Init();
  GAMESAVE& save = GameData::gameSave;
  // HangarStart returns a position in the list, not a plane number: plane 13 is at position 1 here
  // and plane 8 at position 3.
  const std::vector<int> mission{4, 13, 6, 8};
  EXPECT_EQ(HangarPlanes(MenuScreen::MissionHangar, mission), mission);
  EXPECT_EQ(HangarPlanes(MenuScreen::Hangar, mission).size(), 14u);
  EXPECT_EQ(HangarPlanes(MenuScreen::FreeFlightHangar, mission).size(), 14u);
  EXPECT_EQ(HangarPlanes(MenuScreen::SurvivalHangar, mission).size(), 11u);

  EXPECT_EQ(HangarStart(MenuScreen::MissionHangar, 1, mission, 0, save), 0) << "nothing owned";
  save.planeSave[13].state = PlaneState::Owned;
  // A plane on its way does not count as owned, so position 1 is expected below rather than 3.
  save.planeSave[8].state = PlaneState::Delivering;
  EXPECT_EQ(HangarStart(MenuScreen::MissionHangar, 1, mission, 0, save), 1) << "the last one owned";
  EXPECT_EQ(HangarStart(MenuScreen::MissionHangar, 0, mission, 0, save), 0) << "training starts at the first";
  const std::vector<int> all = HangarPlanes(MenuScreen::Hangar, {});
  EXPECT_EQ(HangarStart(MenuScreen::Hangar, 30, all, 13, save), 3) << "browsing opens on the plane shown last";
  EXPECT_EQ(HangarStart(MenuScreen::SurvivalHangar, 10, HangarPlanes(MenuScreen::SurvivalHangar, {}), 13, save), 0);
  EXPECT_EQ(UpgradeScreenOf(MenuScreen::MissionHangar), MenuScreen::MissionUpgrades);
  // -1 stands for a screen that has no upgrade screen.
  EXPECT_EQ(UpgradeScreenOf(MenuScreen::Missions), -1);
}

TEST(NumberCounters, FundsSlowDownAndSnapGoldCountsOneByOneNearItsTarget) {
  std::vector<int64_t> funds{1000};
  // Collects each value shown until the target is reached; f is always one step ahead of the last
  // entry.
  for (int64_t f = StepFunds(1000, 2000); funds.back() != 2000; f = StepFunds(f, 2000)) funds.push_back(f);
  ASSERT_GE(funds.size(), 4u);
  // A step is a twentieth of the gap, cut to a whole number: 1000 / 20 = 50, then 950 / 20 = 47.
  EXPECT_EQ(funds[1] - funds[0], 50);
  EXPECT_EQ(funds[2] - funds[1], 47);
  // Slower and slower until the gap is under 20, which closes at once.
  for (size_t k = 2; k + 2 < funds.size(); ++k) EXPECT_LE(funds[k + 1] - funds[k], funds[k] - funds[k - 1]);
  EXPECT_LT(2000 - funds[funds.size() - 2], 21);
  EXPECT_GE(2000 - funds[funds.size() - 3], 20);
  EXPECT_EQ(StepFunds(985, 1000), 1000) << "15 below snaps at once";
  EXPECT_EQ(StepFunds(2000, 1000), 1950) << "counting down";
  // Gold has a least step of 1, used for a gap of 60. A gap of 1000 moves it by 50, up or down.
  EXPECT_EQ(StepGold(40, 100), 41);
  EXPECT_EQ(StepGold(0, 1000), 50);
  EXPECT_EQ(StepGold(1000, 0), 950);
  EXPECT_EQ(StepFuel(198, 200), 199);
  EXPECT_EQ(StepFuel(200, 197), 199);

  NumberCounters shown{1000, 10, 150};
  CounterFrame f = shown.Step(1000, 10, 151);
  EXPECT_FALSE(f.fundsMoved);
  EXPECT_TRUE(f.fuelMoved && f.fuelUp);
  // The first step already brought the fuel to 151, so the same target moves nothing now.
  f = shown.Step(1000, 10, 151);
  EXPECT_FALSE(f.fuelMoved);
}

}  // namespace

namespace {

TEST(PictureFader, FadesOutSwapsAndFadesInAsTheSelectionChanges) {
  PictureFader f;
  EXPECT_EQ(f.Step(true, 0, 0, false), PictureFader::Event::Swap) << "the first picture comes at once";
  int steps = 0;
  // dir falls to 0 when the picture is fully in. The limit of 50 keeps a fader that never settles
  // from looping forever.
  while (f.dir != 0 && steps < 50) {
    EXPECT_EQ(f.Step(true, 0, 0, false), PictureFader::Event::None);
    ++steps;
  }
  EXPECT_EQ(steps, PictureFader::kSteps);
  EXPECT_FLOAT_EQ(f.Alpha(), 1);
  // Another mission: ten steps out, the swap, ten in.
  f.Step(true, 0, 1, false);
  EXPECT_EQ(f.dir, -1);
  // The call that notices the change reports nothing. Of the kSteps calls after it, only the last
  // brings the swap.
  for (int k = 0; k < PictureFader::kSteps - 1; ++k) EXPECT_EQ(f.Step(true, 0, 1, false), PictureFader::Event::None);
  EXPECT_EQ(f.Step(true, 0, 1, false), PictureFader::Event::Swap);
  EXPECT_EQ(f.lastMapID, 1);
  // A locked mission's picture comes and goes at once.
  f = PictureFader{};
  f.Step(true, 0, 2, true);
  EXPECT_EQ(f.Step(true, 0, 2, true), PictureFader::Event::None);
  // Full at once, where an open mission's picture would need kSteps calls.
  EXPECT_EQ(f.alphaCount, PictureFader::kSteps);
  f.Step(true, 0, 3, false);
  // Leaving a locked mission skips the fade-out as well, so the swap comes on the very next call.
  EXPECT_EQ(f.Step(true, 0, 3, false), PictureFader::Event::Swap);
  // Off the screen it is clear and starts over.
  f.Step(false, 0, 3, false);
  EXPECT_EQ(f.dir, -1);
  EXPECT_EQ(f.alphaCount, 1);
}

}  // namespace
