/*
 * Fills the start-up labels from the chosen language's text file. The one-argument overload picks
 * the language, sets the fonts and passes a file source to the other overload, which does the
 * writing. Without labels, a content library or the resource, the labels stay untouched.
 */
#include "game/startup/startup_line.h"

#include "engine/content/asset_library.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "game/text/language.h"
#include "game/text/text_files.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"

void FillStartupLines(const std::vector<StartupLine*>& labels, const TextSource& source, int lang_i) {
  if (labels.empty()) return;
  const std::string path = TextPath(lang_i, TextFile::StartupStatic);
  const std::optional<TextResource> resource = LoadResource(source, path, std::string(TextFile::StartupStatic));
  if (!resource) return;
  // Splitting comes before expansion, so a break inside a line does not shift the numbers of later
  // lines.
  const std::vector<std::string> lines = ExpandLineBreaks(SplitLines(resource->text));
  int missing = -1;
  for (StartupLine* label : labels) {
    eng::Text* text = label ? label->get_component<eng::Text>() : nullptr;
    if (!text) continue;
    if (label->line >= 0 && label->line < static_cast<int>(lines.size())) text->text = lines[static_cast<size_t>(label->line)];
    else if (missing < 0) missing = label->line;
  }
  if (missing >= 0)
    eng::log_warn("text resource \"{}\" has {} lines and lacks line {}; its label keeps the scene's text", path,
                  lines.size(), missing);
}

void FillStartupLines(const std::vector<StartupLine*>& labels) {
  eng::AssetLibrary* library = eng::asset_library();
  if (!library || labels.empty()) return;
  const int lang_i = ChooseLanguage(eng::input().preferred_locales());
  eng::FontLibrary::global().set_language(LanguageFolder(lang_i));  // Han forms of the language
  FillStartupLines(labels, FileTextSource((library->root() / "text").string()), lang_i);
}
