// The validator's game checks on a copy of the game's assets with one flaw per mission: each
// flaw a flight could not run is an error naming the file and the JSON path, an unused script
// line is a warning with its place, and the summary counts both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/game_content.h"
#include "app/registration.h"
#include "engine/content/asset_library.h"
#include "engine/content/validator.h"
#include "engine/core/type_registry.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the first match of `pattern` in the file; the test fails when there is none.
void Edit(const fs::path& file, const std::string& pattern, const std::string& with) {
  const std::string text = Slurp(file);
  const std::string edited = std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
  ASSERT_NE(edited, text) << file << ": no " << pattern;
  std::ofstream(file, std::ios::binary) << edited;
}

struct Flaw {
  const char* file;     // under the copied assets folder
  const char* pattern;  // what is replaced...
  const char* with;     // ...by what
};

struct Expected {
  const char* line;  // the start of a report line
};

TEST(MissionValidation, EveryFlawTheFlightCannotRunIsAnErrorWithItsPlace) {
  const fs::path assets = fs::temp_directory_path() / ("propwash-validate-" + std::to_string(getpid()));
  fs::remove_all(assets);
  fs::copy(std::string(PROPWASH_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);

  const Flaw flaws[] = {
      {"missions/training00.json", R"("waypoint": \{"ref": "WP1"\}, )", ""},
      {"missions/training00.json", R"("radius": 150)", R"("radius": 0)"},
      {"missions/training01.json", R"("objectives": \[[\s\S]*?\{"type": 101\}\s*\])", R"("objectives": [])"},
      {"missions/training02.json", R"("skyID": \d+)", R"("skyID": 9)"},
      {"text/en/missions/training02.txt", R"($)", "a line no objective uses\n"},
      {"missions/training03.json", R"(\{"type": 101\})", R"({"type": 77})"},
      {"text/en/missions/training04.txt", R"([^\n]*\n[^\n]*\n$)", ""},
      {"missions/campaign1_00.json", R"("texts": "[^"]*")", R"("texts": "no_such_script")"},
  };
  for (const Flaw& f : flaws) Edit(assets / f.file, f.pattern, f.with);

  const Expected expected[] = {
      {"missions/training00.json: /components/0/objectives/1/waypoint: a waypoint objective needs its marker"},
      {"missions/training00.json: /components/0/objectives/1/radius: a waypoint objective needs a radius above 0"},
      // The stick variant copies training00's Mission: the place is named inside that Mission.
      {"missions/training00_stick.json: its Mission, at /objectives/1/waypoint: a waypoint objective needs its marker"},
      {"missions/training01.json: /components/0/objectives: a mission needs objectives"},
      {"missions/training02.json: /components/0/skyID: sky 9 does not exist (the \"Mission\" scene has skies 0 to 2)"},
      {"text/en/missions/training02.txt: warning: "},
      {"missions/training03.json: /components/0/objectives: no objective of type 101"},
      {"missions/training03.json: /components/0/objectives/4/type: unknown objective type 77"},
      {"missions/training04.json: /components/0/texts: the script text/en/missions/training04.txt has "},
      {"missions/campaign1_00.json: /components/0/texts: the script text/en/missions/no_such_script.txt is missing"},
  };

  app::register_all_components(eng::TypeRegistry::global());
  eng::AssetLibrary library(assets);
  app::add_game_names(library);
  std::ostringstream report;
  const size_t errors = eng::validate_assets(library, report, app::content_checks(), app::content_checks_after_loading());
  const std::string text = "\n" + report.str();
  for (const Expected& e : expected)
    EXPECT_NE(text.find(std::string("\n") + e.line), std::string::npos) << "no line " << e.line << "\n" << text;
  EXPECT_GE(errors, 9u);
  EXPECT_NE(text.find(" problems in "), std::string::npos);
  EXPECT_NE(text.find(", 3 warnings\n"), std::string::npos) << "the summary counts the warnings\n" << text;
  fs::remove_all(assets);
}

}  // namespace
