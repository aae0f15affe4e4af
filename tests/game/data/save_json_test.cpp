// The stored text of the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/data/save_json.h"
#include "save_samples.h"

namespace {

using Json = nlohmann::ordered_json;

// The four records cover a new player, a played record, arrays of unusual length and a record
// whose arrays are all empty.
TEST(SaveJson, RoundTripKeepsEveryField) {
  for (const GAMESAVE& s : {InitialGameSave(1), WellUsedSave(), OddShapedSave(), GAMESAVE{}}) {
    std::optional<GAMESAVE> back = GameSaveFromJson(GameSaveToJson(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
  }
}

TEST(SaveJson, MembersAreNamedAndOrderedAsTheFields) {
  const std::string text = GameSaveToJson(WellUsedSave());
  // The text must be compact, with no whitespace anywhere, so the exact-text checks in the other
  // tests can rely on it.
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
  Json j = Json::parse(text);
  std::vector<std::string> names;
  // Json is ordered_json, which keeps members in the order of the text; the plain json type would
  // sort them by name and hide a wrong order.
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  const std::vector<std::string> expected = {
      "funds", "diamonds", "fuel", "fuelTime", "planeSave", "campaignSave", "sceneUnlock", "isAds",
      "planeKills", "shipKills", "carKills", "buildingKills", "totalDeath", "missionStarts", "missionCompletes",
      "missionFails", "maxSurvivalWaves", "maxSurvivalKills", "totalSurvivalWaves", "totalSurvivalKills",
      "totalPlayTime", "totalDistance", "totalFundsEarned", "totalFundsBuy", "totalFundsSpent", "totalGoldEarned",
      "totalGoldBuy", "totalGoldSpent", "totalPercent"};
  EXPECT_EQ(names, expected);
  std::vector<std::string> plane;
  for (auto it = j["planeSave"][0].begin(); it != j["planeSave"][0].end(); ++it) plane.push_back(it.key());
  EXPECT_EQ(plane, (std::vector<std::string>{"state", "finishTime", "upgradeState", "upgradeStage", "upgradeTime"}));
  // Thirteen completed missions, one open one and six times -1, just as WellUsedSave sets campaign
  // 1.
  EXPECT_EQ(j["campaignSave"][1].dump(), R"({"missionState":[1,1,1,1,1,1,1,1,1,1,1,1,1,0,-1,-1,-1,-1,-1,-1]})");
  EXPECT_EQ(j["isAds"], false);
  // This is 2^53 + 1. Had it passed through a double on the way, it would read 9007199254740992.
  EXPECT_EQ(j["totalFundsEarned"].dump(), "9007199254740993");
}

TEST(SaveJson, FloatsReadBackBitForBit) {
  // The values sit at the edges of the format: the neighbour just below 100, negative zero, the
  // smallest normal and subnormal numbers, both extremes, and 2^24, where floats stop holding
  // every integer.
  const float cases[] = {0.1f,
                         100.0f / 3.0f,
                         99.99999f,
                         std::nextafter(100.0f, 0.0f),
                         -0.0f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(),
                         16777216.0f,
                         1e-10f,
                         3.4028235e38f,
                         7.038531e-26f};
  for (float f : cases) {
    GAMESAVE s;
    s.totalPercent = f;
    std::optional<GAMESAVE> back = GameSaveFromJson(GameSaveToJson(s));
    ASSERT_TRUE(back);
    // The bits are compared because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back->totalPercent), std::bit_cast<uint32_t>(f)) << f;
  }
}

TEST(SaveJson, FloatsAreWrittenShort) {
  GAMESAVE s;
  s.totalPercent = 0.1f;
  // Widened to a double, 0.1f would print as 0.10000000149011612. The closing brace in the pattern
  // rules out further digits and also requires totalPercent to be the last member.
  EXPECT_NE(GameSaveToJson(s).find(R"("totalPercent":0.1})"), std::string::npos);
  s.totalPercent = 100.0f / 3.0f;
  // Eight digits are enough to identify this float among its neighbours, so no more may be
  // written.
  EXPECT_NE(GameSaveToJson(s).find(R"("totalPercent":33.333332})"), std::string::npos);
}

TEST(SaveJson, DoublesReadBackBitForBit) {
  const double cases[] = {0.1,
                          0.1 + 0.2,
                          1.0 / 3.0,
                          -0.0,
                          std::nextafter(1.0, 2.0),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(),
                          123456789.123456789,
                          9007199254740993.0,
                          5e-324,
                          1e23};
  for (double d : cases) {
    GAMESAVE s;
    s.totalPlayTime = d;
    // The second field carries the negated value, so each case is also tried with the opposite
    // sign; for -0.0 that means plain 0.0.
    s.totalDistance = -d;
    std::optional<GAMESAVE> back = GameSaveFromJson(GameSaveToJson(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::bit_cast<uint64_t>(back->totalPlayTime), std::bit_cast<uint64_t>(d)) << d;
    EXPECT_EQ(std::bit_cast<uint64_t>(back->totalDistance), std::bit_cast<uint64_t>(-d)) << d;
  }
}

TEST(SaveJson, SixtyFourBitIntegersAreExact) {
  GAMESAVE s;
  s.funds = std::numeric_limits<int64_t>::max();
  s.diamonds = std::numeric_limits<int64_t>::min();
  // 2^53 + 1 is the first positive integer a double cannot hold.
  s.fuelTime = (int64_t{1} << 53) + 1;
  s.fuel = std::numeric_limits<int>::min();
  // The extremes are repeated inside a nested object and inside its array, as those are read at a
  // deeper level than the top fields.
  s.planeSave = {PLANESAVE{std::numeric_limits<int>::max(), -1, {}, {}, {std::numeric_limits<int64_t>::min()}}};
  std::optional<GAMESAVE> back = GameSaveFromJson(GameSaveToJson(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
}

// JSON has no NaN or infinity: such a value is written as null and reads back as zero.
TEST(SaveJson, NonFiniteValuesBecomeZero) {
  GAMESAVE s;
  s.totalPlayTime = std::numeric_limits<double>::quiet_NaN();
  s.totalDistance = std::numeric_limits<double>::infinity();
  s.totalPercent = -std::numeric_limits<float>::infinity();
  // An ordinary value beside the three non-finite ones shows that a null costs only its own field.
  s.funds = 5;
  const std::string text = GameSaveToJson(s);
  EXPECT_NE(text.find(R"("totalPlayTime":null)"), std::string::npos);
  std::optional<GAMESAVE> back = GameSaveFromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->totalPlayTime, 0);
  EXPECT_EQ(back->totalDistance, 0);
  EXPECT_EQ(back->totalPercent, 0);
  EXPECT_EQ(back->funds, 5);
}

TEST(SaveJson, TextWithoutTotalPercentLoadsEverythingElse) {
  GAMESAVE s = WellUsedSave();
  Json j = Json::parse(GameSaveToJson(s));
  j.erase("totalPercent");
  std::optional<GAMESAVE> back = GameSaveFromJson(j.dump());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->totalPercent, 0);
  // The expected record gets the same zero, so the comparison covers all the other fields at once.
  s.totalPercent = 0;
  EXPECT_EQ(*back, s);
}

TEST(SaveJson, MissingMembersStayZeroAndArraysKeepTheTextsLengths) {
  std::optional<GAMESAVE> back =
      GameSaveFromJson(R"({"diamonds":7,"planeSave":[{"state":1},null],"sceneUnlock":[1,1,0],"isAds":null})");
  ASSERT_TRUE(back);
  // A null array element still takes its place as a default plane, and a null isAds reads as
  // false. The arrays are not padded at this stage: sceneUnlock keeps three entries, and it is
  // LoadGame that extends short ones.
  GAMESAVE expected;
  expected.diamonds = 7;
  expected.planeSave = {PLANESAVE{1, 0, {}, {}, {}}, PLANESAVE{}};
  expected.sceneUnlock = {1, 1, 0};
  EXPECT_EQ(*back, expected);
}

TEST(SaveJson, UnknownMembersAreIgnoredAndReported) {
  JsonReadReport report;
  std::optional<GAMESAVE> back = GameSaveFromJson(
      R"({"version":3,"funds":10,"planeSave":[{"state":1,"colour":"red"}],"extra":{"a":[1,2]},"fuel":4})", &report);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->funds, 10);
  EXPECT_EQ(back->fuel, 4);
  ASSERT_EQ(back->planeSave.size(), 1u);
  EXPECT_EQ(back->planeSave[0].state, 1);
  // Sorting makes the check independent of the order in which the reader meets the unknown
  // members.
  std::sort(report.ignored.begin(), report.ignored.end());
  // Nested members are reported by their path. An unknown object counts once, so nothing inside
  // "extra" is listed.
  EXPECT_EQ(report.ignored, (std::vector<std::string>{"extra", "planeSave[0].colour", "version"}));
}

TEST(SaveJson, TextsThatAreNotARecordAreNotRead) {
  const std::string valid = GameSaveToJson(WellUsedSave());
  // Each text is paired with the exact message expected, including the path to the failing value.
  // The range cases lie just past the limits: 9223372036854775808 is one above the int64_t maximum
  // and 2147483648 one above that of int. In the last case -4294967297 cut to 32 bits would become
  // -1, a legal mission state, so a silent truncation would go unnoticed. The number -3.4028236e38
  // is already too large to round to the lowest float.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not valid JSON"},
      {valid.substr(0, valid.size() / 2), "not valid JSON"},
      {valid + "x", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {"\"GameSave\"", "not a JSON object"},
      {R"({"funds":"20000"})", "funds: expected an integer"},
      {R"({"funds":1.5})", "funds: expected an integer"},
      {R"({"funds":9223372036854775808})", "funds: integer out of range"},
      {R"({"fuel":2147483648})", "fuel: integer out of range"},
      {R"({"isAds":1})", "isAds: expected true or false"},
      {R"({"totalPercent":1e39})", "totalPercent: number out of range"},
      {R"({"totalPercent":-3.4028236e38})", "totalPercent: number out of range"},
      {R"({"totalPlayTime":"long"})", "totalPlayTime: expected a number"},
      {R"({"planeSave":{}})", "planeSave: expected an array"},
      {R"({"planeSave":[7]})", "planeSave[0]: expected an object"},
      {R"({"planeSave":[{},{"upgradeTime":[1,true]}]})", "planeSave[1].upgradeTime[1]: expected an integer"},
      {R"({"campaignSave":[{"missionState":[0,-4294967297]}]})", "campaignSave[0].missionState[1]: integer out of range"},
  };
  for (const auto& [text, why] : cases) {
    // A fresh report for each text keeps an earlier error from passing for this one.
    JsonReadReport report;
    EXPECT_FALSE(GameSaveFromJson(text, &report)) << text;
    EXPECT_EQ(report.error, why) << text;
  }
}

}  // namespace
