#pragma once
// The texts of the "Mission" scene: its labels, the dynamic lines the flight composes its
// messages from, and the mission scripts of every mission in the chosen language.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/text/label.h"
#include "game/text/text_resource.h"

class TextSource;

// One language's mission scripts, in the same mission order for every language (the order
// of the English folder); an entry is unset when that language lacks the script.
struct MissionLangugage {
  std::vector<std::optional<TextResource>> missionTexts;
};

struct GameText {
  // Per language (index lang_i). Only English and the chosen language are loaded.
  std::vector<MissionLangugage> missionLangs;
  // Per language; only the chosen language's entry is loaded, unset when its file is missing.
  std::vector<std::optional<TextResource>> txtStatic;
  std::vector<std::optional<TextResource>> txtDynamic;
  std::vector<std::string> tarrStatic;   // as loaded
  std::vector<std::string> tarrDynamic;  // expanded; empty when the language has none
  std::vector<Label> uiTexts;            // label i shows static line i
  int lang_i = 0;

  // Chooses the language from the preferred locales, fills the labels and loads the dynamic
  // lines and the mission scripts. A missing resource leaves its labels and array as they were.
  void Init(const TextSource& source, const std::vector<std::string>& preferredLocales);

  // The chosen language's version of an English mission script, looked up by its name;
  // nullptr when the name is not an English script or the language lacks it.
  const TextResource* FindText(std::string_view englishName) const;
  const TextResource* FindText(const TextResource* resource) const;

  // Dynamic line n (MissionLine); an empty string when the resource has no such line,
  // so a language without its own texts shows nothing instead of reading out of range.
  const std::string& Dynamic(int line) const;

 private:
  mutable bool warnedMissingLine_ = false;
};

