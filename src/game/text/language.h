#pragma once
// The language of the texts, chosen from the device's system language.
//
// lang_i: 0 English (and every language without its own texts), 1 Chinese of any script,
// 2 Japanese, 3 Korean. Each lang_i has one folder of text resources under assets/text/.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kLanguageCount = 4;

// lang_i for one locale string as platforms report it: "zh_CN", "zh-Hant-TW", "zh",
// "ja_JP.UTF-8", "ko", "en_US", "fr", "C". Only the language part counts.
int LanguageFromLocale(std::string_view locale);

// lang_i for the user's preferred locales, most preferred first (the platform gives a list;
// the first one decides). An empty list means English.
int ChooseLanguage(const std::vector<std::string>& preferredLocales);

// lang_i whose folder is `folder` ("en", "zh", "ja", "ko"); nullopt for any other word.
std::optional<int> LanguageFromFolder(std::string_view folder);

// The folders of every language, in lang_i order, for messages: "en, zh, ja or ko".
std::string LanguageFolderList();

// The folder of lang_i's resources ("en", "zh", "ja", "ko"); English for an unknown lang_i.
std::string_view LanguageFolder(int lang_i);

