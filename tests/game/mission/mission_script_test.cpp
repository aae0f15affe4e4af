/*
 * Checks how a mission script is cut into objectives. For every message count, in order,
 * SplitMissionScript takes one title line and then that many radio lines. The counts alone fix the
 * number of objectives, so a script that is too short is filled up with empty strings and surplus
 * lines are ignored.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/mission/mission_script.h"

using Lines = std::vector<std::string>;

TEST(MissionScript, TitlesAndRadioLinesFollowTheMessageCounts) {
  // The counts 0, 2 and 1 use 1 + 3 + 2 = 6 lines, which is the whole script.
  const MissionScript s = SplitMissionScript("t0\nt1\nm1a\nm1b\nt2\nm2a\n", {0, 2, 1});
  ASSERT_EQ(s.objectives.size(), 3u);
  EXPECT_EQ(s.objectives[0].texts, "t0");
  EXPECT_TRUE(s.objectives[0].msgs.empty());
  EXPECT_EQ(s.objectives[1].texts, "t1");
  EXPECT_EQ(s.objectives[1].msgs, (Lines{"m1a", "m1b"}));
  EXPECT_EQ(s.objectives[2].texts, "t2");
  EXPECT_EQ(s.objectives[2].msgs, (Lines{"m2a"}));
  EXPECT_EQ(s.textarr.size(), 6u);
}

TEST(MissionScript, EdgeCases) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<int> counts;
    std::vector<std::string> titles;
    std::vector<Lines> msgs;
  };
  // Counts {2, 1} ask for 3 + 2 = 5 lines, so a script of two leaves three empty. A count of -3
  // acts as 0 and must not move the reading position back: the next title is still t1.
  const Case cases[] = {
      {"empty lines are entries: no title, a silent radio line", "\n\nsecond\n", {1, 0}, {"", "second"}, {{""}, {}}},
      {"carriage returns and backslash-n stay as written", "a\r\nsay\\nthis\n", {1}, {"a\r"}, {{"say\\nthis"}}},
      {"short script gives empty lines", "t0\nm0\n", {2, 1}, {"t0", ""}, {{"m0", ""}, {""}}},
      {"empty script", "", {1}, {""}, {{""}}},
      {"lines beyond the objectives are unused", "t0\nextra\nmore\n", {0}, {"t0"}, {{}}},
      {"negative count takes no radio lines", "t0\nt1\n", {-3, 0}, {"t0", "t1"}, {{}, {}}},
      {"no objectives", "t0\n", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MissionScript s = SplitMissionScript(c.script, c.counts, "test");
    // Stops this test on a mismatch, because the loop below indexes objectives by the number of
    // titles.
    ASSERT_EQ(s.objectives.size(), c.titles.size());
    for (size_t i = 0; i < c.titles.size(); ++i) {
      EXPECT_EQ(s.objectives[i].texts, c.titles[i]) << i;
      EXPECT_EQ(s.objectives[i].msgs, c.msgs[i]) << i;
    }
  }
}

TEST(MissionScript, ShortScriptIsReportedByName) {
  SplitMissionScript("t0\n", {3}, "c0_m04");
  EXPECT_NE(eng::last_warning().find("c0_m04"), std::string::npos);
}
