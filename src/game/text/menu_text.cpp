/*
 * Loads five text resources in one chosen language and serves single lines from them. LoadInto
 * keeps the loaded resource in its language slot and hands back its lines, which Init stores,
 * expanding line breaks in some, and passes on to the labels and mission descriptions. The read
 * methods check their index against the stored lines and otherwise return one shared empty string,
 * which must outlive the call because they return references.
 */
#include "game/text/menu_text.h"

#include "engine/core/log.h"
#include "game/text/language.h"
#include "game/text/mission_descriptions.h"
#include "game/text/text_files.h"
#include "game/text/text_source.h"

namespace {

const std::string kNoLine;

// Loads lang_i's file into its per-language slot; the lines when it exists.
std::optional<std::vector<std::string>> LoadInto(std::vector<std::optional<TextResource>>& slot, const TextSource& source,
                                                 int lang_i, std::string_view file) {
  // Clears the slots of all languages before loading. If the load then fails, the slot stays unset
  // but the caller's line array keeps its earlier contents.
  slot.assign(kLanguageCount, std::nullopt);
  slot[lang_i] = LoadResource(source, TextPath(lang_i, file), std::string(file));
  if (!slot[lang_i]) return std::nullopt;
  return SplitLines(slot[lang_i]->text);
}

}  // namespace

void MenuText::Init(const TextSource& source, const std::vector<std::string>& preferredLocales,
                    const std::vector<std::string*>& missionDescripts) {
  lang_i = ChooseLanguage(preferredLocales);

  if (auto lines = LoadInto(txtStatic, source, lang_i, TextFile::MenuStatic)) {
    tarrStatic = std::move(*lines);
    // Reads tarrStatic because lines has just been moved from; the expanded copy goes only to the
    // labels.
    FillLabels(menuTexts, ExpandLineBreaks(tarrStatic), TextPath(lang_i, TextFile::MenuStatic));
  }
  if (auto lines = LoadInto(txtDynamic, source, lang_i, TextFile::MenuDynamic)) tarrDynamic = ExpandLineBreaks(*lines);
  if (auto lines = LoadInto(txtAssTips, source, lang_i, TextFile::Tips)) tips = ExpandLineBreaks(*lines);
  if (auto lines = LoadInto(txtModels, source, lang_i, TextFile::PlaneModels)) tarrModels = std::move(*lines);
  if (auto lines = LoadInto(txtMissions, source, lang_i, TextFile::MissionDescriptions)) {
    tarrMissions = ExpandLineBreaks(*lines);
    WriteMissionDescriptions(tarrMissions, missionDescripts, TextPath(lang_i, TextFile::MissionDescriptions));
  }
}

const std::string& MenuText::Dynamic(int line) const {
  if (line >= 0 && line < static_cast<int>(tarrDynamic.size())) return tarrDynamic[line];
  if (!warnedMissingLine_) {
    warnedMissingLine_ = true;
    eng::log_warn("menu text line {} is missing (language \"{}\" has {} lines); shown empty", line,
                  LanguageFolder(lang_i), tarrDynamic.size());
  }
  return kNoLine;
}

// Unlike Dynamic, an index out of range gives the empty string with no warning.
const std::string& MenuText::Model(int planeID) const {
  if (planeID >= 0 && planeID < static_cast<int>(tarrModels.size())) return tarrModels[planeID];
  return kNoLine;
}

const std::string& MenuText::Tip(int tips_i) const {
  if (tips_i >= 0 && tips_i < static_cast<int>(tips.size())) return tips[tips_i];
  return kNoLine;
}

int MenuText::NextTip(int tips_i) const {
  const int next = tips_i + 1;
  // With three tips, 1 gives 2 and 2 gives 0. With no tips the result is 0, for which Tip returns
  // the empty string.
  return (next >= 0 && next < static_cast<int>(tips.size())) ? next : 0;
}

