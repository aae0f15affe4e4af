// The real "Mission" scene in each language: the head-up display's captions, the gear's words
// of the desktop strip and the pause panel's key help show the chosen language's lines of
// mission_static.txt, the key help with the player's keys in place of its key names.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/mission/direct_launch.h"
#include "game/mission/hud/desktop_panel.h"
#include "game/text/static_line.h"
#include "game/text/text_files.h"
#include "game/text/text_lines.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"
#include "support/flight_scenes.h"

namespace {

// Loads the "Mission" scene once per language in a headless engine and compares the text on its
// labels with that language's shipped file, read straight from the source tree. The fixture points
// the global store, asset library and scene loader at its own members before a load and takes the
// global pointers back in TearDown. A separate test gives TakeGearWords line lists of different
// lengths, with no scene involved.
constexpr int kFirstHudCaption = 34;  // the captions, gear words and key help follow the panels' labels
constexpr int kKeyHelpLine = 51;

std::vector<std::string> ShippedMissionStatic(int lang_i) {
  const FileTextSource source(PROPWASH_SOURCE_DIR "/assets/text");
  // A file that cannot be read counts as empty text, so the test stops at its line count check
  // rather than on an empty optional.
  return ExpandLineBreaks(SplitLines(source.Read(TextPath(lang_i, TextFile::MissionStatic)).value_or("")));
}

class FlightTexts : public testing::Test {
 protected:
  void SetUp() override {
    flight_test::reset_world();
    // The engine and GameData each have their own pointer to the store, and both must lead to the
    // same one. The default launch written at the end of SetUp goes there too.
    eng::set_key_value_store(store.get());
    GameData::store = store.get();
    GameData::gameSaveExists = false;
    GameData::Init();
    eng::set_asset_library(&flight_test::assets());
    engine.set_headless(true);
    engine.set_loader(&loader);
    engine.on_scene_loaded([](eng::Scene& scene) { scene.system<eng::PhysicsWorld>(); });
    ASSERT_EQ(WriteDirectLaunch(*store, DirectLaunch{}), "");
  }
  void TearDown() override {
    // The scene is emptied while the store and asset library are still installed, so its objects
    // can still reach them as they go. The pointers are then set to null because the store dies
    // with the fixture.
    engine.scene().clear_for_load();
    // The loop ends on Korean; without this, later tests in the process would inherit that locale.
    eng::input().override_preferred_locales({"en"});
    eng::set_asset_library(nullptr);
    GameData::store = nullptr;
    eng::set_key_value_store(nullptr);
  }

  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::in_memory();
  eng::AssetSceneLoader loader{flight_test::assets()};
  // Declared last and so destroyed first, before the loader it holds a pointer to.
  eng::Engine engine;
};

TEST_F(FlightTexts, TheHudCaptionsGearWordsAndKeyHelpAreInTheChosenLanguage) {
  const std::pair<const char*, int> languages[] = {{"en_US", 0}, {"zh_CN", 1}, {"ja_JP", 2}, {"ko_KR", 3}};
  for (const auto& [locale, lang_i] : languages) {
    SCOPED_TRACE(locale);
    const std::vector<std::string> lines = ShippedMissionStatic(lang_i);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kMissionStaticLineCount));
    eng::input().override_preferred_locales({locale});
    ASSERT_TRUE(engine.load_scene_now("Mission"));
    // A frame of zero seconds gives the labels a chance to fill in their text without moving the
    // flight on.
    engine.frame(0);
    eng::Scene& scene = engine.scene();

    int captions = 0;
    for (StaticLine* label : scene.find_objects_of_type<StaticLine>(true)) {
      if (label->line < kFirstHudCaption) continue;
      const eng::Text* text = label->get_component<eng::Text>();
      ASSERT_NE(text, nullptr) << label->game_object().name;
      ASSERT_LT(label->line, kMissionStaticLineCount) << label->game_object().name;
      const std::string& line = lines[static_cast<size_t>(label->line)];
      captions += 1;
      if (label->line == kKeyHelpLine) {
        EXPECT_EQ(text->text, FillKeyNames(line, eng::input().bindings()));
        EXPECT_EQ(text->text.find('{'), std::string::npos) << "every key name is replaced: " << text->text;
      } else if (label->game_object().name != "Gear") {  // the gear's word follows the gear
        EXPECT_EQ(text->text, line) << label->game_object().name;
      }
    }
    // Guards the loop itself: if no label matched, nothing would be compared and the test would
    // pass without checking a caption.
    EXPECT_GE(captions, 15) << "the dials, the readouts, the desk, the top strip, the refill and the keys";

    const DesktopPanel* desk = scene.find_object_of_type<DesktopPanel>(true);
    ASSERT_NE(desk, nullptr);
    // The end of an iterator range is exclusive, hence the + 1. This needs the up, down and moving
    // lines to be neighbours in that order, which is also the order of gearWords.
    const std::vector<std::string> words(lines.begin() + MissionStaticLine::GearUp,
                                         lines.begin() + MissionStaticLine::GearMoving + 1);
    EXPECT_EQ(desk->gearWords, words);
    if (const eng::Text* gear = desk->gearText.get()) {
      EXPECT_NE(std::find(words.begin(), words.end(), gear->text), words.end()) << gear->text;
    }
  }
}

TEST(GearWords, ComeFromTheStaticLinesTheLanguageHas) {
  const std::vector<std::string> english{"UP", "DOWN", "MOVING"};
  std::vector<std::string> full(kMissionStaticLineCount, "caption");
  full[MissionStaticLine::GearUp] = "收起";
  full[MissionStaticLine::GearDown] = "放下";
  // The doubled backslash makes this a backslash and an n, as in the text file; the expected word
  // has a real line break in its place.
  full[MissionStaticLine::GearMoving] = "收放\\n中";
  // The last index is GearDown, so GearMoving lies past the end and its English word must survive.
  const std::vector<std::string> shortFile(MissionStaticLine::GearDown + 1, "caption");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> words;
  } cases[] = {
      {"every word", full, {"收起", "放下", "收放\n中"}},
      {"a file that ends before the last word", shortFile, {"caption", "caption", "MOVING"}},
      {"no lines", {}, english},
  };
  for (const Case& c : cases) {
    // Starts from English again for each case, because TakeGearWords changes the list in place and
    // leaves the words it finds no line for.
    std::vector<std::string> words = english;
    TakeGearWords(words, c.lines);
    EXPECT_EQ(words, c.words) << c.what;
  }
}

}  // namespace
