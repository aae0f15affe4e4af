/*
 * Checks how a language index (0 en, 1 zh, 2 ja, 3 ko) is chosen from system locales and turned
 * into a text folder name and back. Locales are matched loosely and fall back to English, while
 * folder names must match exactly.
 */
#include <gtest/gtest.h>

#include "game/text/language.h"


TEST(Language, ChosenFromTheLanguagePartOfTheLocale) {
  struct Case { const char* locale; int lang_i; };
  const Case cases[] = {
      {"zh_CN", 1}, {"zh_TW", 1}, {"zh-Hant-TW", 1}, {"zh-Hans", 1}, {"zh", 1}, {"ZH_cn", 1}, {"zh_CN.UTF-8", 1},
      {"yue", 1}, {"ja_JP", 2}, {"ja", 2}, {"ja_JP.UTF-8", 2}, {"ko", 3}, {"ko_KR", 3}, {"ko-KR", 3},
      {"en_US", 0}, {"en", 0}, {"fr", 0}, {"de_DE@euro", 0}, {"C", 0}, {"POSIX", 0}, {"", 0},
      {"zha", 0},  // Zhuang, not Chinese: the whole language code must match
      {"jav", 0},  // Javanese
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(LanguageFromLocale(c.locale), c.lang_i);
  }
}

TEST(Language, FirstPreferredLocaleDecides) {
  // Only the first entry counts, even when it is unsupported: fr_FR gives English although zh_CN
  // follows.
  EXPECT_EQ(ChooseLanguage({"ko_KR", "ja_JP"}), 3);
  EXPECT_EQ(ChooseLanguage({"fr_FR", "zh_CN"}), 0);
  EXPECT_EQ(ChooseLanguage({}), 0);
}

TEST(Language, EachLanguageHasItsFolder) {
  EXPECT_EQ(LanguageFolder(0), "en");
  EXPECT_EQ(LanguageFolder(1), "zh");
  EXPECT_EQ(LanguageFolder(2), "ja");
  EXPECT_EQ(LanguageFolder(3), "ko");
  // An index outside the table falls back to English on either side.
  EXPECT_EQ(LanguageFolder(4), "en");
  EXPECT_EQ(LanguageFolder(-1), "en");
}

TEST(Language, FolderNamesPickTheirLanguage) {
  EXPECT_EQ(LanguageFromFolder("en"), 0);
  EXPECT_EQ(LanguageFromFolder("zh"), 1);
  EXPECT_EQ(LanguageFromFolder("ja"), 2);
  EXPECT_EQ(LanguageFromFolder("ko"), 3);
  // No fallback here: an unknown name gives an empty result, distinct from index 0. Case matters
  // too, so ZH fails although the locale ZH_cn is accepted.
  for (const char* other : {"", "fr", "zh_CN", "ZH", "jp", "kr"}) EXPECT_FALSE(LanguageFromFolder(other)) << other;
  EXPECT_EQ(LanguageFolderList(), "en, zh, ja or ko");
}
