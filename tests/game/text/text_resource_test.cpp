/*
 * Covers the steps that turn stored bytes into usable text: reading through a source, dropping a
 * byte order mark, checking UTF-8, splitting into lines and expanding written line breaks.
 * Splitting and expanding are separate steps, so a written backslash-n stays inside its entry and
 * does not change the numbering of the lines after it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"

using Lines = std::vector<std::string>;

// A line feed ends a line rather than standing between two. "a\nb\n" therefore has two entries,
// "a\n\n" has "a" and an empty one, and a lone line feed makes one empty entry.
TEST(TextResource, SplitsAtLineFeedsOnly) {
  struct Case { const char* what; std::string text; Lines lines; };
  const Case cases[] = {
      {"plain", "a\nb", {"a", "b"}},
      {"final line feed ends the last line", "a\nb\n", {"a", "b"}},
      {"carriage return stays part of its line", "a\r\nb\r\n", {"a\r", "b\r"}},
      {"lone carriage return is no separator", "a\rb", {"a\rb"}},
      {"empty lines are entries", "a\n\n\nb", {"a", "", "", "b"}},
      {"empty line before the end is kept", "a\n\n", {"a", ""}},
      {"leading empty line", "\na", {"", "a"}},
      {"nothing is trimmed", "  a \t\n b ", {"  a \t", " b "}},
      {"one line feed is one empty entry", "\n", {""}},
      {"empty text has no lines", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

// A backslash directly before n is replaced whatever precedes it. Of two backslashes and an n, the
// first stays and the second becomes part of the line break, so there is no way to write a literal
// backslash-n.
TEST(TextResource, ExpandsBackslashNIntoLineBreaks) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"one\\ntwo", "one\ntwo"},
      {"\\n\\n", "\n\n"},
      {"ends with\\n", "ends with\n"},
      {"lone backslash \\ stays", "lone backslash \\ stays"},
      {"trailing backslash\\", "trailing backslash\\"},
      {"other escapes \\t stay", "other escapes \\t stay"},
      {"double \\\\n keeps one backslash", "double \\\n keeps one backslash"},
      {"real\nbreak untouched", "real\nbreak untouched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ExpandLineBreaks(std::string_view(c.in)), c.out);
  }
}

// The right bit pattern is not enough: C0 AF spells a one-byte character in two bytes, and ED A0
// 80 encodes a surrogate, so both are refused.
TEST(TextResource, RecognisesValidUtf8) {
  struct Case { std::string text; bool valid; };
  const Case cases[] = {
      {"plain ascii", true},
      {"\xE4\xB8\xAD\xE6\x96\x87", true},  // Chinese
      {"\xF0\x9F\x9B\xA9", true},          // a four-byte character
      {"\xC3", false},                     // cut off
      {"\xE4\xB8", false},                 // cut off
      {"\xC0\xAF", false},                 // overlong
      {"\xED\xA0\x80", false},             // UTF-16 surrogate
      {"\xFF", false},
      {"a\x80z", false},                   // stray continuation byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
  }
}

// The resource takes its name from the third argument, not from the path, and its text starts
// after the three mark bytes.
TEST(TextResource, LoadDropsAByteOrderMarkAndReportsMissingFiles) {
  MemoryTextSource source;
  source.files["en/a.txt"] = "\xEF\xBB\xBFline";
  auto loaded = LoadResource(source, "en/a.txt", "a");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "a");
  EXPECT_EQ(loaded->text, "line");

  // A missing file gives an empty result and a warning with the full path, not a failure.
  EXPECT_FALSE(LoadResource(source, "zh/a.txt", "a"));
  EXPECT_NE(eng::last_warning().find("zh/a.txt"), std::string::npos);
}

TEST(TextResource, FileSourceStaysInsideItsRootAndListsTextFilesInOrder) {
  FileTextSource source(PROPWASH_SOURCE_DIR "/assets/text");
  EXPECT_TRUE(source.Read("en/tips.txt"));
  EXPECT_FALSE(source.Read("en/no_such_file.txt"));
  // This path would lead back to an existing file, so the refusal must come from the ".." and not
  // from a failed open.
  EXPECT_FALSE(source.Read("../text/en/tips.txt"));
  EXPECT_FALSE(source.Read("/etc/hostname"));

  MemoryTextSource memory;
  memory.files = {{"en/missions/b.txt", ""}, {"en/missions/a.txt", ""}, {"en/missions/README.md", ""},
                  {"en/missions/deeper/c.txt", ""}, {"en/tips.txt", ""}};
  // Names come back sorted and without ".txt"; other extensions and files in deeper folders are
  // left out.
  EXPECT_EQ(memory.List("en/missions"), (Lines{"a", "b"}));
  EXPECT_TRUE(memory.List("zh/missions").empty());
}
