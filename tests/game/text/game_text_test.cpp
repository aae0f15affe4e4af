/*
 * Exercises GameText, whose Init picks a language from the preferred locales, loads its static and
 * dynamic lines, hands the static ones to the bound labels and makes mission scripts available by
 * name. The tests supply their files from memory, so absent and short resources are easy to stage.
 * Where something is lacking, a label keeps its text, a dynamic line reads as empty and a script
 * lookup gives null; English text is not put in its place.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/text/game_text.h"
#include "game/text/text_source.h"


namespace {

// A scene with three labels that start with the text the scene was built with.
struct MissionScene {
  std::vector<std::string> shown{"scene 0", "scene 1", "scene 2"};
  GameText text;

  MissionScene() {
    // Each setter refers to an element of shown, so the vector must not grow afterwards, and a
    // copied scene would still write to the original's labels.
    for (auto& s : shown) text.uiTexts.push_back([&s](const std::string& t) { s = t; });
  }
};

// Japanese has one static line for three labels and no c0_m00, and the tests below rely on both
// gaps. The written backslash-n in the English lines shows where expansion takes place.
MemoryTextSource EnglishAndJapanese() {
  MemoryTextSource source;
  source.files["en/mission_static.txt"] = "Paused\nTwo\\nlines\nThird\n";
  source.files["en/mission_dynamic.txt"] = "Destroyed\nWave \\n\n";
  source.files["en/missions/c0_m00.txt"] = "en take-off\n";
  source.files["en/missions/c0_m01.txt"] = "en gunnery\n";
  source.files["ja/mission_static.txt"] = "一時停止\n";
  source.files["ja/mission_dynamic.txt"] = "撃墜された\n";
  source.files["ja/missions/c0_m01.txt"] = "ja gunnery\n";
  return source;
}

}  // namespace

TEST(GameText, FillsLabelsWithExpandedStaticLinesAndKeepsDynamicLines) {
  MissionScene scene;
  scene.text.Init(EnglishAndJapanese(), {"en_GB"});
  EXPECT_EQ(scene.text.lang_i, 0);
  EXPECT_EQ(scene.shown, (std::vector<std::string>{"Paused", "Two\nlines", "Third"}));
  // The stored static line stays as written and only the text given to the label is expanded,
  // whereas Dynamic returns a line that is already expanded.
  EXPECT_EQ(scene.text.tarrStatic[1], "Two\\nlines");
  EXPECT_EQ(scene.text.Dynamic(1), "Wave \n");
}

TEST(GameText, ShortStaticResourceLeavesTheRemainingLabelsAlone) {
  MemoryTextSource source = EnglishAndJapanese();
  source.files["ja/missions/c0_m00.txt"] = "ja take-off\n";  // so the short labels are the last warning
  MissionScene scene;
  scene.text.Init(source, {"ja_JP"});
  EXPECT_EQ(scene.text.lang_i, 2);
  EXPECT_EQ(scene.shown, (std::vector<std::string>{"一時停止", "scene 1", "scene 2"}));
  EXPECT_NE(eng::last_warning().find("ja/mission_static.txt"), std::string::npos);
}

TEST(GameText, UnboundLabelSlotIsSkipped) {
  MissionScene scene;
  // Calling an empty std::function would throw. Skipping the slot must not shift the rest either:
  // label 2 still gets "Third".
  scene.text.uiTexts[1] = nullptr;
  scene.text.Init(EnglishAndJapanese(), {"en"});
  EXPECT_EQ(scene.shown, (std::vector<std::string>{"Paused", "scene 1", "Third"}));
}

// Chinese, simplified or traditional, finds no Chinese files: nothing falls back to English,
// the labels keep the scene's text and every dynamic line reads as empty.
TEST(GameText, LanguageWithoutResourcesKeepsSceneTextAndReadsEmptyLines) {
  for (const char* locale : {"zh_CN", "zh-Hant-TW", "zh"}) {
    SCOPED_TRACE(locale);
    MissionScene scene;
    scene.text.Init(EnglishAndJapanese(), {locale});
    EXPECT_EQ(scene.text.lang_i, 1);
    EXPECT_EQ(scene.shown, (std::vector<std::string>{"scene 0", "scene 1", "scene 2"}));
    EXPECT_TRUE(scene.text.tarrDynamic.empty());
    // Slot 1 belongs to the chosen language, lang_i 1, and holds no resource.
    EXPECT_FALSE(scene.text.txtDynamic[1]);
    EXPECT_EQ(scene.text.Dynamic(0), "");
    EXPECT_EQ(scene.text.FindText("c0_m00"), nullptr);
  }
}

// English has two dynamic lines, so 2 is the first index past the end; a negative index is treated
// the same way.
TEST(GameText, DynamicLinePastTheEndIsEmpty) {
  MissionScene scene;
  scene.text.Init(EnglishAndJapanese(), {"en"});
  EXPECT_EQ(scene.text.Dynamic(2), "");
  EXPECT_EQ(scene.text.Dynamic(-1), "");
}

// Scripts are matched by their place in the English list. c0_m01 is second there but the only one
// in Japanese, and it must still give "ja gunnery", so the gap left by c0_m00 must not shift the
// others.
TEST(GameText, FindTextGivesTheChosenLanguagesScriptAtTheEnglishPosition) {
  struct Case { const char* locale; const char* name; const char* text; };
  const Case cases[] = {
      {"en", "c0_m00", "en take-off\n"},
      {"en", "c0_m01", "en gunnery\n"},
      {"ja", "c0_m01", "ja gunnery\n"},
      {"ja", "c0_m00", nullptr},      // Japanese lacks this script
      {"en", "c9_m99", nullptr},      // not an English script
      {"en", "mission_static", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << c.name);
    GameText text;
    text.Init(EnglishAndJapanese(), {c.locale});
    const TextResource* found = text.FindText(c.name);
    if (!c.text) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->text, c.text);
      EXPECT_EQ(text.FindText(found), found);  // the resource itself works as the key too
    }
  }
  GameText text;
  EXPECT_EQ(text.FindText("c0_m00"), nullptr);  // before Init
  // A null key gets a null answer, just as an unknown name does.
  EXPECT_EQ(text.FindText(static_cast<const TextResource*>(nullptr)), nullptr);
}
