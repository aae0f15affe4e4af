// The start-up screens in each language: every StartupLine label of the agreement, the health
// notice and the offer box shows its line of the chosen language's startup_static.txt, and a
// label whose line or file the language lacks keeps the text the scene gives it. The credits, the
// menu's one long text, roll in the chosen language too.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/menu_control.h"
#include "game/startup/startup_line.h"
#include "game/text/text_files.h"
#include "game/text/text_lines.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"
#include "support/menu_scenes.h"

namespace {

// The player's locale for one test; English again afterwards, for the tests that follow.
struct PlayerLocale {
  explicit PlayerLocale(std::string locale) { eng::input().override_preferred_locales({std::move(locale)}); }
  ~PlayerLocale() { eng::input().override_preferred_locales({"en"}); }
};

constexpr int kCreditsLine = 100;  // of menu_static.txt

std::vector<std::string> ShippedLines(int lang_i, std::string_view file) {
  const FileTextSource source(PROPWASH_SOURCE_DIR "/assets/text");
  return ExpandLineBreaks(SplitLines(source.Read(TextPath(lang_i, file)).value_or("")));
}

TEST(StartupTexts, TheStartUpScreensShowTheChosenLanguagesLines) {
  const std::pair<const char*, int> languages[] = {{"en_US", 0}, {"zh_CN", 1}, {"ja_JP", 2}, {"ko_KR", 3}};
  for (const auto& [locale, lang_i] : languages) {
    SCOPED_TRACE(locale);
    const std::vector<std::string> lines = ShippedLines(lang_i, TextFile::StartupStatic);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kStartupStaticLineCount));
    PlayerLocale chosen(locale);
    menu_test::World w;
    w.Open("Agreement");
    std::set<int> shown;
    for (StartupLine* label : w.scene().find_objects_of_type<StartupLine>(true)) {
      const eng::Text* text = label->get_component<eng::Text>();
      ASSERT_NE(text, nullptr) << label->game_object().name;
      ASSERT_LT(label->line, kStartupStaticLineCount) << label->game_object().name;
      EXPECT_EQ(text->text, lines[static_cast<size_t>(label->line)]) << label->game_object().name;
      shown.insert(label->line);
    }
    EXPECT_EQ(shown.size(), lines.size()) << "every line of the file has its label";
  }
}

TEST(StartupTexts, ALabelWhoseLineIsMissingKeepsTheScenesText) {
  struct Case {
    const char* what;
    const char* file;  // zh/startup_static.txt, or null for none
    int line;
    std::string shows;
  } cases[] = {
      {"a line", "同意\n拒绝\n", 1, "拒绝"},
      {"a line with a break", "同意\n健康提示\\n请休息\n", 1, "健康提示\n请休息"},
      {"past the last line", "同意\n", 1, "Decline"},
      {"no file", nullptr, 0, "Decline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryTextSource source;
    if (c.file) source.files["zh/startup_static.txt"] = c.file;
    eng::Scene scene;
    eng::GameObject& go = scene.create_object(std::make_unique<eng::RectTransform>(), "Label");
    eng::Text* text = go.add_component<eng::Text>();
    text->text = "Decline";
    StartupLine* label = go.add_component<StartupLine>();
    label->line = c.line;
    FillStartupLines({label}, source, 1);
    EXPECT_EQ(text->text, c.shows);
  }
}

TEST(MenuTexts, TheCreditsRollInTheChosenLanguage) {
  for (const auto& [locale, lang_i] : {std::pair{"zh_CN", 1}, std::pair{"ja_JP", 2}, std::pair{"ko_KR", 3}}) {
    SCOPED_TRACE(locale);
    const std::vector<std::string> lines = ShippedLines(lang_i, TextFile::MenuStatic);
    ASSERT_GT(lines.size(), static_cast<size_t>(kCreditsLine));
    PlayerLocale chosen(locale);
    menu_test::World w;
    w.Open("MainMenu");
    const eng::Text* credits = w.Menu().textCredit.get();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->text, lines[kCreditsLine]);
  }
}

}  // namespace
