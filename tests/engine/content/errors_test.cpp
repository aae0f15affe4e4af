/*
 * Loads broken content on purpose and checks that the load fails with errors that give the right
 * file, JSON path and message. Most tests point an AssetLibrary at the "broken" fixtures or at
 * files written to a temporary folder, collect ContentErrors through the second argument of the
 * load calls, and search them. The fixture types have to be registered before a load, or their
 * names would be unknown. A library remembers failed templates, so tests start a new one where an
 * earlier failure would change the result. The last test calls the JSON parser directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/asset_library.h"
#include "engine/content/json_document.h"
#include "fixture_types.h"

using namespace eng;
using namespace fixture;

namespace {

std::string all(const std::vector<ContentError>& errors) {
  std::string s;
  for (const auto& e : errors) s += e.to_string() + "\n";
  return s;
}

// File and path must match exactly, but the message need only contain the given text, so a table
// row can quote just the part that matters.
bool has(const std::vector<ContentError>& errors, const std::string& file, const std::string& where,
         const std::string& message) {
  for (const auto& e : errors)
    if (e.file == file && e.where == where && e.message.find(message) != std::string::npos) return true;
  return false;
}

// One load that must fail. The name is what gets loaded, and the file is where the error is
// reported; they can differ, as when loading cycle_a yields an error in templates/cycle_b.json.
struct Case {
  bool scene;
  const char* name;
  const char* file;
  const char* where;
  const char* message;
};

TEST(ContentErrors, EachNamesTheFileTheJsonPathAndTheProblem) {
  register_fixture_types();
  const Case cases[] = {
      {false, "nope", "templates/nope.json", "", "file not found"},
      {false, "syntax", "templates/syntax.json", "", "syntax error at line 3, column 14"},
      {false, "unknown_type", "templates/unknown_type.json", "/components/0/type", "unknown component type \"Rotr\""},
      {false, "unknown_field", "templates/unknown_field.json", "/components/0/rmp",
       "unknown field \"rmp\" (Rotor on \"unknown_field\")"},
      {false, "bad_value", "templates/bad_value.json", "/components/0/rpm", "expected a number"},
      {false, "out_of_range", "templates/out_of_range.json", "/components/0/rpm", "outside the range 0 to 5000"},
      {false, "bad_path", "templates/bad_path.json", "/components/0/blade", "no object \"Barel\""},
      {false, "no_component", "templates/no_component.json", "/components/0/gun", "object \"Barrel\" has no Rotor"},
      {false, "layer", "templates/layer.json", "/layer", "a layer is an integer from 0 to 31"},
      {false, "cycle_a", "templates/cycle_b.json", "/children/0/instance",
       "instance cycle: cycle_a instances cycle_b instances cycle_a"},
      {false, "cycle_a", "templates/cycle_a.json", "/children/0/instance", "template \"cycle_b\" did not load"},
      {false, "missing_template", "templates/missing_template.json", "/components/0/bullet",
       "no template \"weapons/none\" (templates/weapons/none.json not found)"},
      {false, "duplicate", "templates/duplicate.json", "/name", "key given twice"},
      {false, "ambiguous", "templates/ambiguous.json", "/components/0/blade", "is ambiguous: 2 objects"},
      {false, "bad_override", "templates/bad_override.json", "/children/0/set/Rotor[2]", "the instance has only 2 Rotor components"},
      {false, "bad_override", "templates/bad_override.json", "/children/0/set/Nope:Rotor", "no object \"Nope\""},
      {false, "bad_override", "templates/bad_override.json", "/children/0/set/Rotr", "unknown component type"},
      {false, "bad_override", "templates/bad_override.json", "/children/0/set/Barrel:Motor", "\"Barrel\" has no Motor"},
      {false, "indirect_self", "templates/inner_ref.json", "/components/0/bullet",
       "refers to template \"indirect_self\", which contains a copy of this one"},
      {false, "inner_ref", "templates/indirect_self.json", "/children/0/instance",
       "cannot be copied while it is being built: inner_ref refers to indirect_self instances inner_ref"},
      {false, "bad_transform", "templates/bad_transform.json", "/transform/type", "unknown transform type \"Pannel\""},
      {false, "bad_transform", "templates/bad_transform.json", "/children/0/transform/type",
       "\"Rotor\" is a component type, not a transform type"},
      {false, "transform_component", "templates/transform_component.json", "/components/0/type", "is a transform type"},
      {false, "bad_name", "templates/bad_name.json", "/children/0/instance", "bad name \"../secret\""},
      {false, "../outside", "", "", "bad name"},
      {false, "Levels/../x", "", "", "bad name"},
      {false, "needs_broken", "templates/needs_broken.json", "/children/1/instance", "template \"bad_value\" did not load"},
      {true, "Broken", "scenes/Broken.json", "/extra", "unknown key \"extra\""},
      {true, "Broken", "scenes/Broken.json", "/objects/1/components/0/target", "a scene has no root object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new library per case, because cases share templates and a remembered failure would
    // otherwise leak from one into the next.
    AssetLibrary library(fixtures("broken"));
    library.set_log_errors(false);
    ASSERT_TRUE(library.add_template_root(kLevels, "levels"));
    std::vector<ContentError> errors;
    bool loaded = c.scene ? library.load_scene(c.name, &errors) != nullptr : library.load_template(c.name, &errors) != nullptr;
    EXPECT_FALSE(loaded);
    // The error may sit in the file the one asked for depends on; that file knows it too.
    std::vector<ContentError> in_file = errors;
    if (std::string(c.file).rfind("templates/", 0) == 0 && !c.scene) {
      // Turns the file back into a template name by cutting "templates/" (10 characters) and
      // ".json" (5), 15 in all. For templates/cycle_b.json, 22 characters long, that keeps 7 from
      // position 10: cycle_b.
      std::string other = std::string(c.file).substr(10, std::string(c.file).size() - 15);
      std::vector<ContentError> more;
      library.load_template(other, &more);
      // If the other name is the one already loaded, its errors are now listed twice. That does no
      // harm, as has() needs a single match.
      in_file.insert(in_file.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(has(in_file, c.file, c.where, c.message)) << all(in_file);
  }
}

TEST(ContentErrors, OnePassReportsEveryErrorOfAFile) {
  register_fixture_types();
  AssetLibrary library(fixtures("broken"));
  library.set_log_errors(false);
  std::vector<ContentError> errors;
  EXPECT_EQ(library.load_template("several", &errors), nullptr);
  std::vector<std::string> wheres;
  for (const auto& e : errors) wheres.push_back(e.where);
  // The test fixes which errors are found, not their order. Sorting makes the lists comparable, so
  // a path added to the expected list has to go in at its sorted place.
  std::sort(wheres.begin(), wheres.end());
  EXPECT_EQ(wheres, (std::vector<std::string>{"/colour", "/components/0/blade", "/components/0/rmp",
                                              "/components/0/rpm", "/layer"}))
      << all(errors);
}

TEST(ContentErrors, ABrokenTemplateFailsAloneAndLeavesNothingBehind) {
  register_fixture_types();
  AssetLibrary library(fixtures("broken"));
  library.set_log_errors(false);
  EXPECT_EQ(library.load_template("bad_value"), nullptr);
  EXPECT_EQ(library.load_template("needs_broken"), nullptr);
  EXPECT_EQ(library.load_template("cycle_a"), nullptr);
  const GameObject* good = library.load_template("good_gun");
  ASSERT_NE(good, nullptr);
  // The count covers the whole store, so any object left over from the three failed loads would
  // push it above 2.
  EXPECT_EQ(library.store().object_count(), 2u) << "only good_gun's root and barrel are kept";
  // A failure is remembered with its errors; the file is not read again.
  std::vector<ContentError> again;
  EXPECT_EQ(library.load_template("bad_value", &again), nullptr);
  EXPECT_EQ(again.size(), 1u);
}

class TempAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    // The folder name includes the test's name, so two tests of this fixture in one run don't
    // write into the same folder.
    dir = std::filesystem::temp_directory_path() /
          ("propwash_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "templates");
  }
  // Runs even when a fatal assertion ends the test body early, so the files don't pile up.
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir / file).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it.
    std::ofstream(dir / file) << text;
  }
  std::filesystem::path dir;
};

TEST_F(TempAssets, HostileNestingIsAnErrorNotACrash) {
  std::string objects, tail;
  // Each round wraps the content in one more object with a children array. Two rounds would give
  // {"children": [{"children": [{}]}]}; 150 go well past the limit of 100.
  for (int i = 0; i < 150; ++i) {
    objects += R"({"children": [)";
    tail += "]}";
  }
  write("templates/deep.json", objects + "{}" + tail);
  // Reading this with one nested call per bracket could exhaust the stack. The expected complaint
  // is about the outermost value, which is an array and not an object.
  write("templates/brackets.json", std::string(20000, '[') + std::string(20000, ']'));
  write("templates/empty.json", "");
  // Files 0 to 79 each instance the next number, and 80 is an empty object that ends the chain.
  // Loading chain/0 therefore needs 81 templates, more than the limit of 64 allows.
  for (int i = 0; i < 80; ++i)  // a chain of templates, each a copy of the next
    write("templates/chain/" + std::to_string(i) + ".json",
          R"({"children": [{"instance": "chain/)" + std::to_string(i + 1) + R"("}]})");
  write("templates/chain/80.json", "{}");
  AssetLibrary library(dir);
  library.set_log_errors(false);
  struct C { const char* name; const char* message; };
  for (C c : {C{"deep", "nested more than 100 levels deep"}, C{"brackets", "expected an object"},
              C{"empty", "syntax error at line 1, column 1"}, C{"chain/0", "did not load"}}) {
    std::vector<ContentError> errors;
    EXPECT_EQ(library.load_template(c.name, &errors), nullptr);
    ASSERT_FALSE(errors.empty()) << c.name;
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << all(errors);
  }
  std::vector<ContentError> errors;
  // From chain/63 to chain/80 there are just 18 templates, which would load by themselves. Here
  // the template fails because the load of chain/0 above reached it too deep, and the library
  // still holds that error. This load must stay after the loop and use the same library.
  library.load_template("chain/63", &errors);
  EXPECT_NE(all(errors).find("more than 64 levels deep"), std::string::npos) << all(errors);
  // chain/40 lies on the path that failed above, so the old library can't be used again. In a new
  // one its 41 templates stay under the limit.
  AssetLibrary fresh(dir);
  EXPECT_NE(fresh.load_template("chain/40"), nullptr) << "a shorter chain loads";
}

TEST(ContentJson, SyntaxErrorsPointAtTheLineAndColumn) {
  struct C { const char* text; const char* expected; };
  const C cases[] = {
      {"{\"a\": 1 \"b\": 2}", "line 1, column 11"},  // the end of the unexpected token
      {"{\n  \"a\": [1, 2,\n  \"b\"\n", "line 4, column 1"},
      {"{\"a\": \"open\n}", "line 1, column 12"},
      {"{} x", "line 1, column 4"},
  };
  for (const C& c : cases) {
    LoadContext ctx;
    ctx.file = "t.json";
    EXPECT_FALSE(parse_content_json(c.text, ctx));
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].message.find(c.expected), std::string::npos) << c.text << " -> " << ctx.errors[0].message;
  }
  LoadContext ctx;
  // Three objects hold a "k", but only the first element of "a" holds it twice. That one repeat
  // must fail the whole parse, and the path has to lead to that element.
  auto doc = parse_content_json(R"({"a": [{"k": 1, "k": 2}, {"k": 3}], "b": {"k": 1}})", ctx);
  EXPECT_FALSE(doc);
  ASSERT_EQ(ctx.errors.size(), 1u) << "keys repeat only within one object";
  EXPECT_EQ(ctx.errors[0].where, "/a/0/k");
}

}  // namespace
