// The English resources shipped in assets/text/en hold every line the game's code uses, in the
// shape the code composes them in.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <span>

#include "game/text/text_files.h"
#include "game/text/text_lines.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"


namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The path starts at the source directory, which makes the tests independent of the working
// directory.
const FileTextSource& Assets() {
  static const FileTextSource source(PROPWASH_SOURCE_DIR "/assets/text");
  return source;
}

// Language 0 is the English folder. A missing file is recorded as a failure but yields an empty
// string, so the caller carries on and its own checks run too.
std::string Raw(std::string_view file) {
  auto bytes = Assets().Read(TextPath(0, file));
  EXPECT_TRUE(bytes) << file;
  return bytes.value_or("");
}

// Lines come back as stored, with a written backslash-n still unexpanded.
std::vector<std::string> Lines(std::string_view file) { return SplitLines(Raw(file)); }

bool IsSpace(char c) { return c == ' ' || c == '\n'; }

// Checks the lines that the code joins with values according to their shape, then all the others
// as whole text. The set of checked numbers keeps the second pass from rejecting the trailing
// space that a prefix needs.
void ExpectComposable(const std::vector<std::string>& lines, std::span<const ComposedLine> composed) {
  std::set<int> checked;
  for (const ComposedLine& use : composed) {
    SCOPED_TRACE(testing::Message() << "line " << use.line);
    // Must hold before the line is indexed. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_LT(use.line, static_cast<int>(lines.size()));
    // Expanded before the shape is judged: a prefix may end in a written backslash-n, which counts
    // as a space only once it is a real line break.
    const std::string line = ExpandLineBreaks(lines[use.line]);
    // front() and back() below are undefined on an empty string.
    ASSERT_FALSE(line.empty());
    checked.insert(use.line);
    switch (use.shape) {
      case LineShape::Prefix:
        EXPECT_TRUE(IsSpace(line.back())) << '"' << line << "\" must end with a space before the value";
        break;
      case LineShape::Suffix:
        // The cast matters because bytes of UTF-8 characters can be negative as plain char, and
        // isalnum is undefined for such values.
        EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(line.front())))
            << '"' << line << "\" must not run into the value before it";
        break;
      case LineShape::Tokens:
        for (std::string_view token : use.tokens) {
          // An empty slot names no token, and searching for it would succeed in any line.
          if (!token.empty()) {
            EXPECT_NE(line.find(token), std::string::npos) << '"' << line << "\" lacks " << token;
          }
        }
        break;
    }
  }
  // Everything else is whole text: a stray space at either end is a slip of the editor.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (checked.count(static_cast<int>(i))) continue;
    SCOPED_TRACE(testing::Message() << "line " << i << " \"" << lines[i] << '"');
    ASSERT_FALSE(lines[i].empty());
    EXPECT_NE(lines[i].front(), ' ');
    EXPECT_NE(lines[i].back(), ' ');
  }
}

}  // namespace

TEST(EnglishResources, AreCleanUtf8WithLineFeedsOnly) {
  for (std::string_view file : {TextFile::MissionStatic, TextFile::MissionDynamic, TextFile::MenuStatic,
                                TextFile::MenuDynamic, TextFile::Tips, TextFile::PlaneModels,
                                TextFile::MissionDescriptions}) {
    SCOPED_TRACE(file);
    const std::string text = Raw(file);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Looks for the UTF-8 byte order mark in the bytes as read, since LoadResource would drop it
    // before it could be seen.
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // A single line feed ends the last line; a second one would add an empty entry when the text
    // is split.
    EXPECT_FALSE(text.ends_with("\n\n")) << "a blank last entry";
  }
}

TEST(EnglishResources, MissionLinesExistInTheShapeTheFlightComposes) {
  const auto lines = Lines(TextFile::MissionDynamic);
  // Extra lines at the end are allowed, but every numbered line must be present.
  EXPECT_GE(lines.size(), static_cast<size_t>(MissionLine::Count));
  ExpectComposable(lines, kComposedMissionLines);
}

TEST(EnglishResources, MenuLinesExistInTheShapeTheMenuComposes) {
  const auto lines = Lines(TextFile::MenuDynamic);
  EXPECT_GE(lines.size(), static_cast<size_t>(MenuLine::Count));
  ExpectComposable(lines, kComposedMenuLines);
}

TEST(EnglishResources, EveryLabelHasItsStaticLine) {
  // Static lines belong to labels by position, so the count must match exactly and a surplus line
  // fails too.
  EXPECT_EQ(Lines(TextFile::MissionStatic).size(), static_cast<size_t>(kMissionStaticLineCount));
  EXPECT_EQ(Lines(TextFile::MenuStatic).size(), static_cast<size_t>(kMenuStaticLineCount));
  for (std::string_view file : {TextFile::MissionStatic, TextFile::MenuStatic})
    for (const auto& line : Lines(file)) EXPECT_FALSE(line.empty()) << file;
}

TEST(EnglishResources, EveryPlaneHasOneDistinctName) {
  const auto names = Lines(TextFile::PlaneModels);
  ASSERT_EQ(names.size(), static_cast<size_t>(kPlaneModelCount));
  // A set drops duplicates, so equal sizes mean that all names differ.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const auto& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find("\\n"), std::string::npos) << "model names are not expanded: " << name;
  }
}

TEST(EnglishResources, TipsAreThere) {
  const auto tips = Lines(TextFile::Tips);
  EXPECT_GE(tips.size(), 12u);
  for (const auto& tip : tips) EXPECT_FALSE(tip.empty());
}

TEST(EnglishResources, EveryMissionHasOneDescriptionAndTheTrainingOnesAreWritten) {
  const auto lines = Lines(TextFile::MissionDescriptions);
  // The count is settled before the iterator arithmetic below, which needs at least ten lines.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kMissionDescriptionCount));
  const std::set<std::string> training(lines.begin(), lines.begin() + 10);
  EXPECT_EQ(training.size(), 10u) << "each training mission has its own description";
  for (const auto& line : lines) EXPECT_FALSE(line.empty());
}
