// Names to files: the templates folder, the template roots the app adds, and the checks that
// keep every name inside the assets folder.
#include <gtest/gtest.h>

#include "engine/content/asset_names.h"

using namespace eng;

namespace {

// Returned by value, so a test that adds roots changes a copy of its own. The checks are
// EXPECT_TRUE because the ASSERT_ macros work only in functions that return void.
AssetNames two_roots() {
  AssetNames names;
  std::string error;
  EXPECT_TRUE(names.add_template_root("Levels/", "levels", error)) << error;
  EXPECT_TRUE(names.add_template_root("Cut/Scenes/", "story/cut", error)) << error;
  return names;
}

// Each pair is checked both ways: the name gives the file, and the file gives back the same name.
// Levels/l01 has its prefix replaced by the root's folder, while levels/l01 matches no prefix and
// lands under templates/.
TEST(TemplateRoots, NamesMapToTheirFolderAndBack) {
  const AssetNames names = two_roots();
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"planes/fighter", "templates/planes/fighter.json"},
      {"Levels/l01", "levels/l01.json"},
      {"Levels/sub/l02", "levels/sub/l02.json"},
      {"Cut/Scenes/intro", "story/cut/intro.json"},
      {"levels/l01", "templates/levels/l01.json"},  // prefixes are matched exactly, case too
      {"Cut/intro", "templates/Cut/intro.json"},
  };
  for (const Case& c : cases) {
    std::string file, error;
    ASSERT_TRUE(names.template_file(c.name, file, error)) << c.name << ": " << error;
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(names.template_name_for_file(file), c.name);
  }
  // None of these is a .json file inside a template folder: levels.json stands beside levels/,
  // story/intro.json is one step above story/cut, and levels/l01.txt has the wrong ending.
  for (const char* other : {"scenes/Mission.json", "levels.json", "story/intro.json", "levels/l01.txt", "particles/fire.json"})
    EXPECT_EQ(names.template_name_for_file(other), "") << other;
  EXPECT_EQ(names.template_folders(), (std::vector<std::string>{"templates", "levels", "story/cut"}));

  std::string file, error;
  ASSERT_TRUE(AssetNames().template_file("Levels/l01", file, error));
  EXPECT_EQ(file, "templates/Levels/l01.json") << "without the root the prefix is a plain folder";
}

TEST(TemplateRoots, NamesUnderARootAreCheckedLikeAnyOther) {
  const AssetNames names = two_roots();
  // Checking the start of the whole name is not enough, since removing the prefix can leave
  // something bad: Levels/ leaves nothing, and Levels//etc/passwd leaves /etc/passwd, an absolute
  // path.
  for (const char* bad : {"Levels/", "Levels/../x", "Levels/a/../../x", "Levels//x", "Levels/./x", "Levels/a\\b",
                          "Levels/c:x", "Levels//etc/passwd", "../x", "/etc/passwd", ""}) {
    std::string file, error;
    EXPECT_FALSE(names.template_file(bad, file, error)) << bad << " -> " << file;
    EXPECT_NE(error.find("bad name"), std::string::npos) << bad << ": " << error;
  }
}

// The overlap cases run both ways: Levels/Extra/ lies inside Levels/, and Cut/ contains
// Cut/Scenes/. The folders are tried in the same two directions.
TEST(TemplateRoots, BadOrOverlappingRootsAreRefusedAndChangeNothing) {
  struct Case {
    const char* prefix;
    const char* folder;
    const char* because;
  } cases[] = {
      {"Other", "other", "must end with '/'"},
      {"/Other/", "other", "must not start with '/'"},
      {"Oth/../", "other", "'.' and '..'"},
      {"Other/", "../outside", "'.' and '..'"},
      {"Other/", "/abs", "must not start with '/'"},
      {"Other/", "", "empty"},
      {"Other/", "templates", "outside templates/ and scenes/"},
      {"Other/", "templates/other", "outside templates/ and scenes/"},
      {"Other/", "scenes", "outside templates/ and scenes/"},
      {"Levels/", "other", "overlaps the root \"Levels/\""},
      {"Levels/Extra/", "other", "overlaps the root \"Levels/\""},
      {"Cut/", "other", "overlaps the root \"Cut/Scenes/\""},
      {"Other/", "levels", "overlaps the root's \"levels\""},
      {"Other/", "levels/deep", "overlaps the root's \"levels\""},
      {"Other/", "story", "overlaps the root's \"story/cut\""},
  };
  for (const Case& c : cases) {
    // A fresh object per case, so a root wrongly accepted in one case can't disturb the next.
    AssetNames names = two_roots();
    std::string error;
    EXPECT_FALSE(names.add_template_root(c.prefix, c.folder, error)) << c.prefix << " -> " << c.folder;
    EXPECT_NE(error.find(c.because), std::string::npos) << c.prefix << " -> " << c.folder << ": " << error;
    EXPECT_NE(error.find(c.prefix), std::string::npos) << "names the root: " << error;
    // The list must equal that of an untouched two_roots(), so a refused root has left no folder
    // behind.
    EXPECT_EQ(names.template_folders(), two_roots().template_folders());
  }
  AssetNames names = two_roots();
  std::string error;
  // Overlap goes by whole path parts. Lev/ and Levels/ share three letters, as do lev and levels,
  // but neither lies inside the other.
  EXPECT_TRUE(names.add_template_root("Lev/", "lev", error)) << "a shared beginning is no overlap: " << error;
}

}  // namespace
