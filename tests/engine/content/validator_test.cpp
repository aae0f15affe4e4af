/*
 * Runs the asset validator over prepared folders and checks both what it returns and the text it
 * writes. Each test builds an AssetLibrary on one folder, hands it to validate_assets with a
 * string stream, and compares the problem count with the report. The report has one line per
 * finding and ends in a summary line, so the tests read its body and its summary separately. The
 * tests that load content register the fixture types first, because the component names in those
 * files are looked up by type.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/asset_library.h"
#include "engine/content/validator.h"
#include "engine/core/log.h"
#include "fixture_types.h"

using namespace eng;
using namespace fixture;

namespace {

// A final newline does not yield an empty last entry, so back() on the result is the last written
// line of the report, which is the summary.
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
  // The returned count is compared with the summary text and with the length of the expected list,
  // so all three have to agree.
  size_t count = validate_assets(library, report);
  std::vector<std::string> got = lines(report.str());
  ASSERT_FALSE(got.empty());
  // Problems and files are counted separately: the 31 entries below come from 22 files, since
  // several.json alone gives five and bad_override.json four. The summary is removed afterwards so
  // that got and expected line up index by index.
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
  // Fatal on purpose: the loop below indexes expected with got's positions, and a longer report
  // would read past its end.
  ASSERT_EQ(got.size(), expected.size()) << report.str();
  // rfind with start 0 can only match at the very front, so this is a prefix test. The entries fix
  // file, path and order, and leave most of the message wording free.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(expected[i], 0), 0u) << got[i];
}

// What loading only logs becomes a warning of the file being loaded, counted in the summary and
// kept out of the log; a vector field checks each of its components.
TEST(Validator, LoggedWarningsGetTheirFileAndVectorsTheirComponent) {
  register_fixture_types();
  std::ostringstream report;
  AssetLibrary library(fixtures("warnings"));
  LogCapture outside;
  // Two lines are reported but 1 is returned: a warning is not a problem, and its file does not
  // count among the files with problems.
  EXPECT_EQ(validate_assets(library, report), 1u);
  EXPECT_EQ(report.str(),
            "templates/lamp_bright.json: warning: Lamp on 'LampBright': brightness 500 is more than 100; using 100\n"
            "templates/lamp_flat.json: /components/0/size: component 1: value 0 must be more than 0 (Lamp on "
            "\"LampFlat\")\n"
            "1 problem in 1 of 2 content files, 1 warning\n");
  // The warning went to the report, not to the log (the outer capture sees it, quietly taken).
  EXPECT_EQ(outside.messages().size(), 1u);
}

// No fixture types are registered here, as there is no content to read. The missing folder is
// reported as a problem in the normal way instead of passing as an empty, valid one.
TEST(Validator, AMissingFolderIsOneProblem) {
  std::ostringstream report;
  AssetLibrary library(fixtures("no_such_folder"));
  EXPECT_EQ(validate_assets(library, report), 1u);
  EXPECT_NE(report.str().find("not an assets folder"), std::string::npos);
}

}  // namespace
