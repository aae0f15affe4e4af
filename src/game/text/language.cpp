#include "game/text/language.h"

#include <array>
#include <cctype>

namespace {

struct Language {
  std::string_view folder;
  std::array<std::string_view, 5> codes;  // ISO 639 codes that select it
};

// The one table of languages: index = lang_i. Chinese covers every script and region
// ("zh-Hant-TW", "zh_CN") because only the language part is compared; the three-letter
// codes are those some systems report (Mandarin "cmn", Cantonese "yue").
constexpr std::array<Language, kLanguageCount> kLanguages{{
    {"en", {"en", "eng"}},
    {"zh", {"zh", "zho", "chi", "cmn", "yue"}},
    {"ja", {"ja", "jpn"}},
    {"ko", {"ko", "kor"}},
}};

std::string LanguagePart(std::string_view locale) {
  std::string part;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    part.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return part;
}

}  // namespace

int LanguageFromLocale(std::string_view locale) {
  const std::string part = LanguagePart(locale);
  if (part.empty()) return 0;
  for (int i = 0; i < kLanguageCount; ++i)
    for (std::string_view code : kLanguages[i].codes)
      if (!code.empty() && code == part) return i;
  return 0;
}

int ChooseLanguage(const std::vector<std::string>& preferredLocales) {
  return preferredLocales.empty() ? 0 : LanguageFromLocale(preferredLocales.front());
}

std::string_view LanguageFolder(int lang_i) {
  if (lang_i < 0 || lang_i >= kLanguageCount) return kLanguages[0].folder;
  return kLanguages[lang_i].folder;
}


std::optional<int> LanguageFromFolder(std::string_view folder) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (kLanguages[i].folder == folder) return i;
  return std::nullopt;
}

std::string LanguageFolderList() {
  std::string list;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (i > 0) list += i + 1 == kLanguageCount ? " or " : ", ";
    list += kLanguages[i].folder;
  }
  return list;
}
