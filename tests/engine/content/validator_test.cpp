#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/asset_library.h"
#include "engine/content/validator.h"
#include "fixture_types.h"

using namespace eng;
using namespace fixture;

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(Validator, AGoodFolderHasNoProblems) {
  register_fixture_types();
  std::ostringstream report;
  AssetLibrary library(fixtures("good"));
  ASSERT_TRUE(library.add_template_root(kLevels, "levels"));
  EXPECT_EQ(validate_assets(library, report), 0u) << report.str();
  EXPECT_EQ(report.str(), "10 content files checked, no problems\n");
}

TEST(Validator, ListsEveryProblemOfEveryFile) {
  register_fixture_types();
  std::ostringstream report;
  AssetLibrary library(fixtures("broken"));
  size_t count = validate_assets(library, report);
  std::vector<std::string> got = lines(report.str());
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), std::to_string(count) + " problems in 22 of 23 content files");
  got.pop_back();
  // Report order: files sorted, templates before the template roots' folders before scenes.
  const std::vector<std::string> expected = {
      "templates/ambiguous.json: /components/0/blade: ",
      "templates/bad_name.json: /children/0/instance: ",
      "templates/bad_override.json: /children/0/set/Barrel:Motor: ",
      "templates/bad_override.json: /children/0/set/Nope:Rotor: ",
      "templates/bad_override.json: /children/0/set/Rotor[2]: ",
      "templates/bad_override.json: /children/0/set/Rotr: ",
      "templates/bad_path.json: /components/0/blade: ",
      "templates/bad_transform.json: /transform/type: ",
      "templates/bad_transform.json: /children/0/transform/type: ",
      "templates/bad_value.json: /components/0/rpm: ",
      "templates/cycle_a.json: /children/0/instance: template \"cycle_b\" did not load",
      "templates/cycle_b.json: /children/0/instance: instance cycle",
      "templates/duplicate.json: /name: ",
      "templates/indirect_self.json: /children/0/instance: template \"inner_ref\" did not load",
      "templates/inner_ref.json: /components/0/bullet: ",
      "templates/layer.json: /layer: ",
      "templates/missing_template.json: /components/0/bullet: ",
      "templates/needs_broken.json: /children/1/instance: ",
      "templates/no_component.json: /components/0/gun: ",
      "templates/out_of_range.json: /components/0/rpm: ",
      "templates/several.json: /colour: ",
      "templates/several.json: /layer: ",
      "templates/several.json: /components/0/blade: ",
      "templates/several.json: /components/0/rmp: ",
      "templates/several.json: /components/0/rpm: ",
      "templates/syntax.json: syntax error at line 3, column 14",
      "templates/transform_component.json: /components/0/type: ",
      "templates/unknown_field.json: /components/0/rmp: ",
      "templates/unknown_type.json: /components/0/type: ",
      "scenes/Broken.json: /extra: ",
      "scenes/Broken.json: /objects/1/components/0/target: ",
  };
  EXPECT_EQ(count, expected.size());
  ASSERT_EQ(got.size(), expected.size()) << report.str();
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(expected[i], 0), 0u) << got[i];
}

TEST(Validator, AMissingFolderIsOneProblem) {
  std::ostringstream report;
  AssetLibrary library(fixtures("no_such_folder"));
  EXPECT_EQ(validate_assets(library, report), 1u);
  EXPECT_NE(report.str().find("not an assets folder"), std::string::npos);
}

}  // namespace
