// What --validate says of broken targets: each problem with its file and JSON path, the good
// ones without a word.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/validator.h"
#include "game/combat/targets/target_content_checks.h"
#include "support/flight_scenes.h"

namespace {

TEST(TargetContent, BrokenTargetsAreReportedWithFileAndPath) {
  flight_test::reset_world();  // registers the component types
  eng::AssetLibrary library(PROPWASH_TARGET_FIXTURES "/bad_targets");
  std::ostringstream report;
  const size_t problems = eng::validate_assets(library, report, {CheckTargetContent});
  const std::string text = report.str();
  const char* expected[] = {
      "templates/ships/no_body.json: /components/1: a ship needs a Rigidbody on its own object to float and sail "
      "(TargetShip on \"NoBody\")",
      "templates/routes/one_point.json: /children/0/components/0/vertices: a route needs at least two points; this one has 1",
      "templates/routes/one_point.json: /children/1/components/0: a route needs at least two points; this one has none",
      "templates/maps/overrides.json: /children/0/set/Route:RouteMesh/vertices: a route needs at least two points; "
      "this one has 1",
      "templates/maps/overrides.json: /children/1/components/1: a ship needs a Rigidbody on its own object to float and "
      "sail (WaveShip on \"Raider\")",
      "templates/targets/bridge_no_wreck.json: /components/2: a bridge span needs both its intact model (live) and its "
      "wreck (dead)",
      // The wreck's template is missing: its copy, and the reference to it, are both reported.
      "templates/targets/missing_wreck.json: /children/1/instance: no template \"targets/wrecks/shed_wreck\"",
      "templates/targets/missing_wreck.json: /components/1/dead: no object \"Wreck\"",
  };
  for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
  EXPECT_EQ(text.find("good.json"), std::string::npos) << text;
  EXPECT_EQ(problems, 8u) << text;
}

}  // namespace
