/*
 * Exercises MenuText, whose Init loads the labels, dynamic lines, tips, plane names and mission
 * descriptions of the chosen language. The descriptions are written straight into the missions
 * through the slots that DescriptSlots gathers, so the campaigns must stay alive and unchanged in
 * size until Init returns. Without resources, labels and descriptions keep their old text and the
 * lookups return empty strings.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/text/menu_text.h"
#include "game/text/mission_descriptions.h"
#include "game/text/text_source.h"


namespace {

// The shape of the game's mission table, as DescriptSlots sees it.
struct Mission { std::string descript; };
// DescriptSlots accepts these local types, so it depends on the member names missionData and
// descript rather than on a particular class.
struct Campaign { std::vector<Mission> missionData; };

// Every mission starts as "old", which makes a description that was not written easy to recognise.
std::vector<Campaign> Campaigns(std::initializer_list<int> sizes) {
  std::vector<Campaign> campaigns;
  for (int n : sizes) campaigns.push_back({std::vector<Mission>(n, Mission{"old"})});
  return campaigns;
}

MemoryTextSource MenuFiles() {
  MemoryTextSource source;
  source.files["en/menu_static.txt"] = "Campaigns\nTwo\\nlines\n";
  source.files["en/menu_dynamic.txt"] = "CAMPAIGNS\nMission \n";
  source.files["en/tips.txt"] = "Tip one\nTip\\ntwo\n";
  source.files["en/plane_models.txt"] = "Plane\\nZero\nPlane One\n";
  // Five lines, one for each mission of campaigns sized 2, 1 and 2.
  source.files["en/mission_descriptions.txt"] = "c0 m0\nc0 m1\\nmore\nc1 m0\nc2 m0\nc2 m1\n";
  return source;
}

}  // namespace

TEST(MenuText, LoadsEveryResourceExpandingAllButTheModelNames) {
  std::string label0 = "scene", label1 = "scene";
  MenuText text;
  text.menuTexts = {[&](const std::string& s) { label0 = s; }, [&](const std::string& s) { label1 = s; }};
  auto campaigns = Campaigns({2, 1, 2});
  text.Init(MenuFiles(), {"en_US"}, DescriptSlots(campaigns));

  EXPECT_EQ(label0, "Campaigns");
  EXPECT_EQ(label1, "Two\nlines");
  EXPECT_EQ(text.Dynamic(1), "Mission ");
  EXPECT_EQ(text.tips, (std::vector<std::string>{"Tip one", "Tip\ntwo"}));
  // Plane names keep the written backslash-n, unlike the tips and descriptions around them.
  EXPECT_EQ(text.Model(0), "Plane\\nZero");
  EXPECT_EQ(text.tarrMissions[1], "c0 m1\nmore");
}

TEST(MenuText, DescriptionsGoToTheMissionsInCampaignOrder) {
  auto campaigns = Campaigns({2, 1, 2});
  MenuText text;
  text.Init(MenuFiles(), {"en"}, DescriptSlots(campaigns));
  EXPECT_EQ(campaigns[0].missionData[0].descript, "c0 m0");
  EXPECT_EQ(campaigns[0].missionData[1].descript, "c0 m1\nmore");
  EXPECT_EQ(campaigns[1].missionData[0].descript, "c1 m0");
  EXPECT_EQ(campaigns[2].missionData[0].descript, "c2 m0");
  EXPECT_EQ(campaigns[2].missionData[1].descript, "c2 m1");
}

TEST(MenuText, ShortDescriptionResourceNeverReadsPastItsEnd) {
  auto campaigns = Campaigns({2, 1, 2, 3});  // six more missions than lines
  MenuText text;
  text.Init(MenuFiles(), {"en"}, DescriptSlots(campaigns));
  EXPECT_EQ(campaigns[2].missionData[1].descript, "c2 m1");
  // The five lines are used up by the first three campaigns, so these missions keep their text.
  for (const auto& m : campaigns[3].missionData) EXPECT_EQ(m.descript, "old");
  EXPECT_NE(eng::last_warning().find("mission descriptions"), std::string::npos);
}

TEST(MenuText, LanguageWithoutResourcesKeepsEverythingAsItWas) {
  std::string label = "scene";
  auto campaigns = Campaigns({2});
  MenuText text;
  text.menuTexts = {[&](const std::string& s) { label = s; }};
  text.Init(MenuFiles(), {"ko_KR"}, DescriptSlots(campaigns));
  EXPECT_EQ(text.lang_i, 3);
  EXPECT_EQ(label, "scene");
  EXPECT_EQ(campaigns[0].missionData[0].descript, "old");
  EXPECT_TRUE(text.tips.empty());
  EXPECT_EQ(text.Dynamic(0), "");
  EXPECT_EQ(text.Model(4), "");
  EXPECT_EQ(text.Tip(0), "");
  // With no tips the answer has to be 0; a plain (i + 1) % size would divide by zero here.
  EXPECT_EQ(text.NextTip(0), 0);
}

TEST(MenuText, TipsWrapAfterTheLastOne) {
  MenuText text;
  text.Init(MenuFiles(), {"en"}, {});
  // With two tips the index goes 0, 1, 0. An index past the end restarts at 0 in NextTip, while
  // Tip gives an empty string for it.
  EXPECT_EQ(text.NextTip(0), 1);
  EXPECT_EQ(text.NextTip(1), 0);
  EXPECT_EQ(text.NextTip(7), 0);  // a stored index from a longer tip list
  EXPECT_EQ(text.Tip(7), "");
}
