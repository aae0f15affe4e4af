// Every character of every language's texts has a glyph in the installed fonts: a translation
// never shows a missing-glyph box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/ui/font_library.h"
#include "game/text/language.h"

namespace fs = std::filesystem;

TEST(GlyphCoverage, EveryCharacterOfEveryLanguagesTextsHasAGlyph) {
  eng::FontLibrary& fonts = eng::FontLibrary::global();
  ASSERT_TRUE(fonts.has_fonts());
  const fs::path root = fs::path(PROPWASH_SOURCE_DIR) / "assets" / "text";
  for (int lang_i = 0; lang_i < kLanguageCount; ++lang_i) {
    const fs::path folder = root / LanguageFolder(lang_i);
    if (!fs::is_directory(folder)) continue;  // scripts/checks/translations reports a missing language
    // Font choice depends on the language, so it is set before any glyph of this folder is looked
    // up.
    fonts.set_language(LanguageFolder(lang_i));
    // A set, so a character used in many lines is reported once per language.
    std::set<char32_t> missing;
    size_t files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
      if (e.path().extension() != ".txt") continue;
      ++files;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Control characters such as line ends and the ideographic space U+3000 draw nothing and are
      // passed over. A negative face means that no installed font has the character.
      for (char32_t c : eng::decode_utf8(bytes))
        if (c >= 0x20 && c != 0x3000 && fonts.glyph("", c, 20, eng::kFontRegular).face < 0) missing.insert(c);
    }
    // A folder without texts would otherwise pass with nothing checked.
    EXPECT_GT(files, 0u) << folder;
    for (char32_t c : missing) ADD_FAILURE() << LanguageFolder(lang_i) << ": no font draws U+" << std::hex << int(c);
  }
  // The library is shared by the whole process, so the last folder's language must not carry over.
  fonts.set_language("zh");
}
