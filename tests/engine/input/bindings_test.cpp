// Binding names, the game's default map and the player's bindings file.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/bindings_file.h"
#include "engine/storage/temp_folder.h"
#include "support/game_bindings.h"

using namespace eng;

namespace {

// Parses each name, checks the kind of control it gives, and turns the binding back into text. The
// result must equal the input exactly, because the bindings file stores controls by these names.
TEST(Bindings, NamesReadBackToTheSameControl) {
  // Every kind of control has its own parser, so a case carries a function pointer along with the
  // name it should accept.
  struct Case {
    std::optional<Binding> (*parse)(std::string_view);
    const char* name;
    BindingKind kind;
  } cases[] = {
      {parse_key_binding, "Space", BindingKind::Key},          {parse_key_binding, "Left Ctrl", BindingKind::Key},
      {parse_key_binding, "PageUp", BindingKind::Key},         {parse_key_binding, "Mouse Right", BindingKind::MouseButton},
      {parse_pad_binding, "leftshoulder", BindingKind::PadButton}, {parse_pad_binding, "-lefty", BindingKind::PadAxis},
      {parse_pad_binding, "+righttrigger", BindingKind::PadAxis}, {parse_joystick_binding, "-axis 1", BindingKind::JoyAxis},
      {parse_joystick_binding, "button 11", BindingKind::JoyButton}, {parse_mouse_axis_binding, "x", BindingKind::MouseAxis},
      {parse_mouse_axis_binding, "-y", BindingKind::MouseAxis},
  };
  for (const Case& c : cases) {
    std::optional<Binding> b = c.parse(c.name);
    // Fatal, because the next lines dereference the optional.
    ASSERT_TRUE(b) << c.name;
    EXPECT_EQ(b->kind, c.kind) << c.name;
    EXPECT_EQ(binding_name(*b), c.name);
  }
  EXPECT_EQ(parse_key_binding("a"), parse_key_binding("A")) << "key names ignore case";
  for (const char* bad : {"", "Hyperdrive", "Mouse Sideways"}) EXPECT_FALSE(parse_key_binding(bad)) << bad;
  // A sign belongs to an axis, so "-a" fails because a is a button. "leftx2" fails because a known
  // name with something left over is not a match.
  for (const char* bad : {"", "z", "-a", "leftx2"}) EXPECT_FALSE(parse_pad_binding(bad)) << bad;
  // The direction goes before the word, as in "-axis 1" above. A minus on the number is therefore
  // rejected, and so is a sign on a button.
  for (const char* bad : {"axis", "axis x", "axis -1", "-button 2", "button 300", "hat 0"})
    EXPECT_FALSE(parse_joystick_binding(bad)) << bad;
  for (const char* bad : {"", "z", "wheel", "axis 0"}) EXPECT_FALSE(parse_mouse_axis_binding(bad)) << bad;
}

// Takes the game's whole default map through JSON and back. The comparison is made on the JSON of
// both sides, so it covers whatever the format writes, and the absence of warnings shows that no
// default was skipped or replaced on the way.
TEST(Bindings, EveryDefaultSurvivesTheFileFormat) {
  Bindings d = game_content::default_bindings();
  for (const char* a : {"Horizontal", "Vertical", "Rudder", "Trigger"}) EXPECT_TRUE(d.axis(a)) << a;
  for (const char* b : {"Fire1", "Fire2", "Fire3", "Jump", "Switch", "Pause", "Screenshot", "ThrottleUp", "ThrottleDown"})
    EXPECT_TRUE(d.button(b)) << b;
  EXPECT_FALSE(d.mouse_stick.buttons.empty()) << "the mouse stick's buttons are in the defaults too";
  Bindings back;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(bindings_from_json(bindings_to_json(d), back, error, warnings)) << error;
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(bindings_to_json(back), bindings_to_json(d));
}

// A float widened to double shows its rounding error: 0.19f prints as 0.18999999..., and 0.1f as
// 0.10000000149.... The file should hold the short form a person would type, yet read back to the
// identical float.
TEST(Bindings, NumbersAreWrittenAsTypedAndReadBackExactly) {
  Bindings b = game_content::default_bindings();
  const float values[] = {0.19f, 0.1f, 1e-3f, 0.95f, 0.33f, 0.0f};
  for (float v : values) {
    b.axes.begin()->second.dead_zone = v;
    // Adding 1 gives a second value with a different rounding error, for example 1.1f, which would
    // widen to 1.10000002....
    b.axes.begin()->second.sensitivity = v + 1.0f;
    std::string text = bindings_to_json(b).dump();
    // Runs of five nines or five zeros are the mark of a widened float. Finding either in the text
    // means a number was not shortened.
    EXPECT_EQ(text.find("99999"), std::string::npos) << v << ": " << text;
    EXPECT_EQ(text.find("00000"), std::string::npos) << v << ": " << text;
    Bindings back;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(bindings_from_json(nlohmann::json::parse(text), back, error, warnings)) << error;
    // Compared exactly, with no tolerance: the short text must still pick out the same float.
    EXPECT_EQ(back.axes.begin()->second.dead_zone, v);
    EXPECT_EQ(back.axes.begin()->second.sensitivity, v + 1.0f);
  }
  b.axes.begin()->second.dead_zone = 0.19f;
  // The comma is part of the search, so 0.19 has to be the whole number and not the start of a
  // longer one.
  EXPECT_NE(bindings_to_json(b).dump().find("\"dead_zone\":0.19,"), std::string::npos);
}

// Googletest builds a new fixture object for each test, so every test starts with its own
// temporary folder and an unchanged copy of the defaults.
class BindingsFile : public ::testing::Test {
 protected:
  // The config folder does not exist at the start. Tests that write the file themselves create it
  // first; the others leave that to load_bindings or save_bindings.
  std::filesystem::path file() const { return dir / "config" / "input.json"; }
  BindingsLoad load() const { return load_bindings(file(), defaults); }
  test::TempFolder dir;
  const Bindings defaults = game_content::default_bindings();
};

// Covers both sides of the created flag: the first load finds no file, writes one and says so, and
// the second reads the edited file and must not claim to have made it.
TEST_F(BindingsFile, FirstRunWritesTheDefaultsThenReadsThemBack) {
  BindingsLoad first = load();
  EXPECT_TRUE(first.created);
  EXPECT_TRUE(first.error.empty()) << first.error;
  ASSERT_TRUE(std::filesystem::exists(file()));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"config"});
  std::string text = test::slurp(file());
  EXPECT_NE(text.find("\"Left Ctrl\""), std::string::npos) << "readable names:\n" << text;

  // The player edits it: a second key for the gear and a pad button for the camera.
  nlohmann::json j = nlohmann::json::parse(text);
  // A braced list of two plain strings becomes a JSON array here. nlohmann would make an object of
  // it only if each element were itself a name and value pair.
  j["buttons"]["Fire3"]["keys"] = {"G", "L"};
  j["axes"]["Rudder"]["dead_zone"] = 0.3;
  test::spit(file(), j.dump(2));
  BindingsLoad second = load();
  EXPECT_FALSE(second.created);
  EXPECT_TRUE(second.error.empty()) << second.error;
  ASSERT_EQ(second.bindings.button("Fire3")->keys.size(), 2u);
  EXPECT_EQ(binding_name(second.bindings.button("Fire3")->keys[1]), "L");
  EXPECT_FLOAT_EQ(second.bindings.axis("Rudder")->dead_zone, 0.3f);
}

// The cases fail at different stages: parsing, the type of the root, the type of one field, and
// the format number. All of them end the same way, with an error naming the file, a logged
// warning, the defaults in use and the file's text unchanged.
TEST_F(BindingsFile, ABrokenFileIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    const char* text;
    const char* mentions;
  } cases[] = {
      {"cut short", "{\"axes\": {\"Horizontal\": {\"positive\": [\"Right\"", "line 1"},
      {"not an object", "[1, 2, 3]", "one JSON object"},
      {"a list that is not", "{\"buttons\": {\"Fire1\": {\"keys\": \"Space\"}}}", "buttons.Fire1.keys"},
      {"from a newer game", "{\"format\": 9}", "format"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(file().parent_path());
    test::spit(file(), c.text);
    // The local variable hides the fixture's method of the same name, hence this->.
    BindingsLoad load = this->load();
    EXPECT_FALSE(load.created) << c.what;
    EXPECT_NE(load.error.find(c.mentions), std::string::npos) << c.what << ": " << load.error;
    EXPECT_NE(load.error.find(file().string()), std::string::npos) << "names the file";
    EXPECT_NE(last_warning().find("default bindings"), std::string::npos) << "logged";
    // One bad list rejects the whole file. Nothing from it is mixed into the defaults.
    EXPECT_EQ(bindings_to_json(load.bindings), bindings_to_json(defaults)) << c.what;
    // The player's text stays as it was, so a typing mistake can still be corrected by hand
    // instead of being overwritten with defaults.
    EXPECT_EQ(test::slurp(file()), c.text) << c.what << ": the file is not touched";
  }
}

// Mistakes in single entries are warnings, not errors: the entry is dropped and the rest of the
// file applies. This input holds four of them, an unknown key, a third key, a button listed for an
// axis and a sensitivity out of range.
TEST_F(BindingsFile, UnknownNamesAreSkippedAndTheRestKept) {
  std::filesystem::create_directories(file().parent_path());
  test::spit(file(), R"({"buttons": {"Fire1": {"keys": ["Space", "Hyperdrive", "K", "J"]}},
                         "axes": {"Horizontal": {"pad": ["leftx", "a"], "sensitivity": -4}}})");
  BindingsLoad load = this->load();
  EXPECT_TRUE(load.error.empty()) << load.error;
  auto warned = [&](const char* about) {
    for (const std::string& w : load.warnings)
      if (w.find(about) != std::string::npos) return true;
    return false;
  };
  EXPECT_EQ(load.warnings.size(), 4u);
  EXPECT_TRUE(warned("\"Hyperdrive\" is not a control"));
  EXPECT_TRUE(warned("at most 2 bindings; \"J\" skipped"));
  EXPECT_TRUE(warned("\"a\" is a button, not an axis"));
  EXPECT_TRUE(warned("sensitivity: -4 is outside"));
  const ButtonBinding* fire = load.bindings.button("Fire1");
  // The limit of 2 counts accepted names only. Space is kept, Hyperdrive is skipped without using
  // a place, K takes the second place and J is the one too many.
  ASSERT_EQ(fire->keys.size(), 2u);
  EXPECT_EQ(binding_name(fire->keys[1]), "K");
  EXPECT_EQ(fire->pad, defaults.button("Fire1")->pad) << "lists the file leaves out keep the defaults";
  EXPECT_EQ(load.bindings.axis("Horizontal")->pad.size(), 1u) << "a button is no axis";
  // A number out of range is replaced by the default, not moved to the nearest allowed value.
  EXPECT_FLOAT_EQ(load.bindings.axis("Horizontal")->sensitivity, defaults.axis("Horizontal")->sensitivity);
  EXPECT_TRUE(load.bindings.button("Jump")) << "actions the file leaves out keep the defaults";
}

// A file written before the throttle keys had their own actions binds R and F to the throttle
// axis: they keep doing that, and the new actions do not take them a second time.
TEST_F(BindingsFile, KeysTheFileBindsAreTakenFromTheDefaultsItLeavesOut) {
  std::filesystem::create_directories(file().parent_path());
  test::spit(file(), R"({"axes": {"Trigger": {"positive": ["F"], "negative": ["R"]}},
                         "buttons": {"Fire3": {"keys": ["PageUp"]}}})");
  BindingsLoad load = this->load();
  ASSERT_TRUE(load.error.empty()) << load.error;
  // Comparing names instead of bindings makes a failed check print something readable.
  auto names = [](const std::vector<Binding>& list) {
    std::vector<std::string> out;
    for (const Binding& b : list) out.push_back(binding_name(b));
    return out;
  };
  EXPECT_EQ(names(load.bindings.axis("Trigger")->positive), std::vector<std::string>{"F"});
  // The file gives R to the Trigger axis and PageUp to Fire3, which leaves this default list with
  // nothing. An empty list is a valid result.
  EXPECT_EQ(names(load.bindings.button("ThrottleUp")->keys), std::vector<std::string>{}) << "R and PageUp are taken";
  // Only the clashing key is removed: F now belongs to the axis, and PageDown stays.
  EXPECT_EQ(names(load.bindings.button("ThrottleDown")->keys), std::vector<std::string>{"PageDown"});
  EXPECT_EQ(names(load.bindings.button("Fire3")->keys), std::vector<std::string>{"PageUp"});
  EXPECT_EQ(names(load.bindings.button("Fire1")->keys), names(defaults.button("Fire1")->keys)) << "untouched keys stay";
}

TEST_F(BindingsFile, TheMouseStickIsChosenAndCheckedInTheFile) {
  std::filesystem::create_directories(file().parent_path());
  test::spit(file(), R"({"mouse_stick": {"enabled": true, "radius": 3,
                                         "buttons": {"Fire1": ["Mouse Middle", "Space"]}}})");
  BindingsLoad load = this->load();
  ASSERT_TRUE(load.error.empty()) << load.error;
  EXPECT_TRUE(load.bindings.mouse_stick.enabled);
  EXPECT_FLOAT_EQ(load.bindings.mouse_stick.radius, defaults.mouse_stick.radius) << "3 is outside 0.05..1";
  ASSERT_EQ(load.bindings.mouse_stick.buttons.at("Fire1").size(), 1u) << "a key is no mouse button";
  EXPECT_EQ(binding_name(load.bindings.mouse_stick.buttons.at("Fire1")[0]), "Mouse Middle");
  // One warning for the radius and one for the key among the mouse buttons. Neither stops enabled
  // from being taken from the same file.
  EXPECT_EQ(load.warnings.size(), 2u);
  EXPECT_EQ(load.bindings.mouse_stick.buttons.at("Fire2"), defaults.mouse_stick.buttons.at("Fire2"));

  // A wrong type, unlike a number out of range, is an error and discards the file. The true from
  // the first load must not linger either.
  test::spit(file(), R"({"mouse_stick": {"enabled": "yes"}})");
  load = this->load();
  EXPECT_NE(load.error.find("mouse_stick.enabled must be true or false"), std::string::npos) << load.error;
  EXPECT_FALSE(load.bindings.mouse_stick.enabled) << "the defaults apply";
}

TEST_F(BindingsFile, SavingReplacesTheFileWhole) {
  Bindings b = defaults;
  b.buttons["Switch"].keys = {*parse_key_binding("F12")};
  ASSERT_EQ(save_bindings(file(), b), "");
  // An empty string means success. The first save has to create the config folder and the file,
  // and the second has to replace a file that is already there.
  ASSERT_EQ(save_bindings(file(), b), "");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(file().parent_path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"input.json"}) << "no temporary files left behind";
  EXPECT_EQ(binding_name(load().bindings.button("Switch")->keys[0]), "F12");
}

TEST_F(BindingsFile, WithoutTheGamesDefaultsNothingIsWritten) {
  BindingsLoad load = load_bindings(file(), Bindings{}, /*create_if_missing=*/false);
  EXPECT_FALSE(load.created);
  EXPECT_TRUE(load.error.empty()) << load.error;
  EXPECT_TRUE(load.bindings.axes.empty() && load.bindings.buttons.empty());
  EXPECT_TRUE(dir.entries().empty()) << "no file made from an empty map";
  // An existing file is still read: the player's own map works while the game's is missing.
  ASSERT_EQ(save_bindings(file(), defaults), "");
  // The fallback passed in is empty, so everything compared here must have come from the file. A
  // saved file is complete without the game's defaults.
  EXPECT_EQ(bindings_to_json(load_bindings(file(), Bindings{}, false).bindings), bindings_to_json(defaults));
}

}  // namespace
