/*
 * Loads the texts of one chosen language and answers lookups from them. Labels must be in uiTexts
 * before Init runs, because Init writes to them once and does not keep them updated. English
 * scripts are loaded whatever the language, since FindText finds a name's index among them and
 * uses that index in the chosen language's list.
 */
#include "game/text/game_text.h"

#include "engine/core/log.h"
#include "game/text/language.h"
#include "game/text/text_files.h"
#include "game/text/text_source.h"

namespace {

const std::string kNoLine;

MissionLangugage LoadMissionScripts(const TextSource& source, int lang_i, const std::vector<std::string>& names) {
  MissionLangugage scripts;
  int missing = 0;
  for (const auto& name : names) {
    // The result is pushed even when it is unset, so index i stays the same mission in every
    // language.
    scripts.missionTexts.push_back(LoadResource(source, MissionScriptPath(lang_i, name), name, MissingLog::Quiet));
    if (!scripts.missionTexts.back()) ++missing;
  }
  if (missing > 0)
    eng::log_warn("{} of {} mission scripts are missing for language \"{}\"; those missions have no objective texts",
                  missing, names.size(), LanguageFolder(lang_i));
  return scripts;
}

}  // namespace

void GameText::Init(const TextSource& source, const std::vector<std::string>& preferredLocales) {
  lang_i = ChooseLanguage(preferredLocales);
  missionLangs.assign(kLanguageCount, {});
  txtStatic.assign(kLanguageCount, std::nullopt);
  txtDynamic.assign(kLanguageCount, std::nullopt);

  const std::string staticPath = TextPath(lang_i, TextFile::MissionStatic);
  txtStatic[lang_i] = LoadResource(source, staticPath, std::string(TextFile::MissionStatic));
  if (txtStatic[lang_i]) {
    tarrStatic = SplitLines(txtStatic[lang_i]->text);
    FillLabels(uiTexts, ExpandLineBreaks(tarrStatic), staticPath);
  }

  txtDynamic[lang_i] = LoadResource(source, TextPath(lang_i, TextFile::MissionDynamic), std::string(TextFile::MissionDynamic));
  if (txtDynamic[lang_i]) tarrDynamic = ExpandLineBreaks(SplitLines(txtDynamic[lang_i]->text));

  // The English folder supplies the names for both loads, so a script that exists only in the
  // chosen language is not loaded.
  const std::vector<std::string> names = source.List(TextPath(0, TextFile::MissionScripts));
  missionLangs[0] = LoadMissionScripts(source, 0, names);
  if (lang_i != 0) missionLangs[lang_i] = LoadMissionScripts(source, lang_i, names);
}

const TextResource* GameText::FindText(std::string_view englishName) const {
  if (missionLangs.empty() || lang_i < 0 || lang_i >= static_cast<int>(missionLangs.size())) return nullptr;
  const auto& english = missionLangs[0].missionTexts;
  const auto& chosen = missionLangs[lang_i].missionTexts;
  for (size_t i = 0; i < english.size(); ++i) {
    // An unset English entry has no name to compare and is passed over, even if the chosen
    // language has that script.
    if (!english[i] || english[i]->name != englishName) continue;
    if (i >= chosen.size() || !chosen[i]) return nullptr;
    // Points into missionLangs, so another Init, which reassigns that list, leaves the pointer
    // dangling.
    return &*chosen[i];
  }
  return nullptr;
}

const TextResource* GameText::FindText(const TextResource* resource) const {
  return resource ? FindText(resource->name) : nullptr;
}

const std::string& GameText::Dynamic(int line) const {
  if (line >= 0 && line < static_cast<int>(tarrDynamic.size())) return tarrDynamic[line];
  // The flag covers the whole object, not one line: after the first missing line, others return
  // empty without a warning. It is mutable because this method is const.
  if (!warnedMissingLine_) {
    warnedMissingLine_ = true;
    eng::log_warn("mission text line {} is missing (language \"{}\" has {} lines); shown empty", line,
                  LanguageFolder(lang_i), tarrDynamic.size());
  }
  return kNoLine;
}

