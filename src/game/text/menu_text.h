#pragma once
// The texts of the "MainMenu" scene: its labels, the dynamic lines the menu composes from,
// the launch-screen tips, the plane model names and the mission descriptions.
#include <optional>
#include <string>
#include <vector>

#include "game/text/label.h"
#include "game/text/text_resource.h"

class TextSource;

struct MenuText {
  // Per language (index lang_i); only the chosen language's entries are loaded, unset when
  // that file is missing.
  std::vector<std::optional<TextResource>> txtStatic;
  std::vector<std::optional<TextResource>> txtDynamic;
  std::vector<std::optional<TextResource>> txtAssTips;
  std::vector<std::optional<TextResource>> txtModels;
  std::vector<std::optional<TextResource>> txtMissions;
  std::vector<std::string> tarrStatic;    // as loaded
  std::vector<std::string> tarrDynamic;   // expanded
  std::vector<std::string> tarrModels;    // as loaded
  std::vector<std::string> tarrMissions;  // expanded
  std::vector<Label> menuTexts;           // label i shows static line i (expanded)
  std::vector<std::string> tips;          // expanded
  int lang_i = 0;

  // Chooses the language and loads every resource of the menu; each step is skipped when the
  // chosen language lacks its file. The descriptions are then written into missionDescripts
  // (the mission table's `descript` fields in campaign order, see DescriptSlots).
  void Init(const TextSource& source, const std::vector<std::string>& preferredLocales,
            const std::vector<std::string*>& missionDescripts);

  // Safe reads for a language whose resources are missing or short: an empty string.
  const std::string& Dynamic(int line) const;  // MenuLine
  const std::string& Model(int planeID) const;
  const std::string& Tip(int tips_i) const;
  // The tip after tips_i, wrapping to 0 after the last one (0 when there are none).
  int NextTip(int tips_i) const;

 private:
  mutable bool warnedMissingLine_ = false;
};

