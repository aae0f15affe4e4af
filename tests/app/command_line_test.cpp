/*
 * Pins down what launches the command-line parser accepts and what it says about the rest. Each
 * call takes the words after the program's name and returns an error text together with the parsed
 * options. An empty error means the launch is accepted, so the accepting tests assert that first
 * and only then read the options, while the rejecting test looks at the error alone.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

using app::parse_command_line;

TEST(CommandLine, ParsesEveryOptionForm) {
  // Both ways of giving a value are mixed here: --max-steps is joined to its value by an equals
  // sign, the other options take the next word.
  auto r = parse_command_line({"--headless", "--scene", "Mission", "--max-steps=500", "--report", "-",
                               "--size", "1280x720", "--plane", "4", "--seed", "77", "--data-dir", "/tmp/p"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "Mission");
  EXPECT_EQ(r.options.max_steps, 500);
  EXPECT_EQ(r.options.report, "-");
  // One word fills two fields: "1280x720" is split at the x into width 1280 and height 720.
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_EQ(r.options.plane, 4);
  EXPECT_EQ(r.options.seed, 77u);
  EXPECT_EQ(r.options.data_dir, "/tmp/p");
  // A launch of its own, whose result replaces the first. Without --headless in it, it also shows
  // that neither option depends on that one.
  r = parse_command_line({"--host-socket", "host.sock", "--list-achievements"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.host_socket, "host.sock");
  EXPECT_TRUE(r.options.list_achievements);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
  // error_part may stand anywhere in the message. An accepted launch has an empty error, in which
  // no fragment is found, so its row fails too.
  struct Case { std::vector<std::string> args; const char* error_part; };
  // Rows for a bad value or a bad combination carry the other options they need, so that only the
  // intended rule can refuse them: "--soak 0" comes with --headless, because --soak without it is
  // an error already. "-3" after --max-steps counts as a value and is refused as a bad one,
  // whereas "-h" after --input counts as an option.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--language", "fr"}, "--language takes en, zh, ja or ko, not 'fr'"},
      {{"--language", "zh_CN"}, "not 'zh_CN'"},
      {{"--language", "ZH"}, "not 'ZH'"},
      {{"--scene"}, "needs a value"},
      {{"--max-steps", "-3"}, "bad value"},
      {{"--max-steps", "12x"}, "bad value"},
      {{"--size", "1280"}, "bad value"},
      {{"--size", "10x10"}, "bad value"},
      {{"--headless=1"}, "option --headless takes no value"},
      {{"--no-vsync=1"}, "takes no value"},
      {{"--replay=yes"}, "option --replay takes no value"},
      {{"--windowed", "--fullscreen"}, "exclude"},
      {{"--autopilot"}, "need --headless"},
      {{"--soak", "8"}, "need --headless"},
      {{"--headless", "--soak", "0"}, "bad value"},
      {{"--headless", "--soak", "8", "--mode", "1"}, "give it no flight options"},
      {{"--headless", "--autopilot", "--input", "f"}, "exclude"},
      {{"--headless", "--replay", "--autopilot"}, "excludes --input and --autopilot"},
      {{"--replay", "--plane", "3"}, "excludes --mode"},
      {{"--replay", "--scene", "sample"}, "plays in the \"Mission\" scene"},
      {{"--headless", "--soak", "8", "--replay"}, "no flight options, --replay or --menu-script"},
      {{"--headless", "--soak", "8", "--menu-script", "m.txt"}, "no flight options, --replay or --menu-script"},
      {{"--headless", "--menu-script", "--autopilot"}, "option --menu-script needs a value, and '--autopilot' is an option"},
      {{"--replay", "--offered-plane"}, "excludes --mode"},
      {{"--waves", "5", "--mode", "10"}, "needs --headless and --mode 10"},
      {{"--headless", "--waves", "5", "--mode", "1"}, "needs --headless and --mode 10"},
      {{"--headless", "--waves", "-1", "--mode", "10"}, "bad value"},
      {{"--headless", "--soak", "8", "--waves", "5"}, "no flight options, --replay or --menu-script"},
      {{"--headless", "--soak", "8", "--offered-plane"}, "no flight options, --replay or --menu-script"},
      {{"scene"}, "unknown option"},
      // A value option never takes the next option as its value.
      {{"--headless", "--report", "--autopilot"}, "option --report needs a value, and '--autopilot' is an option"},
      {{"--data-dir", "--headless"}, "option --data-dir needs a value"},
      {{"--input", "-h"}, "is an option"},
      {{"--headless", "--report", "--replay"}, "option --report needs a value, and '--replay' is an option"},
      // Headless runs draw no frames to count or save.
      {{"--headless", "--frames", "100"}, "a --headless run stops with --max-steps"},
      {{"--headless", "--screenshot", "a.png"}, "a --headless run stops with --max-steps"},
      {{"--headless", "--replay", "--frames", "100"}, "a --headless run stops with --max-steps"},
  };
  for (const Case& c : cases) {
    auto r = parse_command_line(c.args);
    // EXPECT lets the remaining rows run after a failure. The failure message reads args[0], so
    // every row here needs at least one word.
    EXPECT_NE(r.error.find(c.error_part), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

// Values that only look unusual are still values: stdout, negative numbers, and any word after
// an equals sign.
TEST(CommandLine, ValuesThatStartWithADashAreKept) {
  auto r = parse_command_line({"--headless", "--report", "-", "--sky", "-1", "--input=--take-off.txt"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.report, "-");
  // The parser only passes the number on. Whether such a sky exists is decided later, at the
  // launch.
  EXPECT_EQ(r.options.sky, -1);
  EXPECT_EQ(r.options.input_file, "--take-off.txt");
}

TEST(CommandLine, VsyncIsOnUnlessSwitchedOffAndTheLastWordWins) {
  struct Case { std::vector<std::string> args; bool vsync; };
  // The empty row checks the default. The last two show that order decides, even with another
  // option in between, unlike --windowed and --fullscreen, which refuse each other.
  const Case cases[] = {
      {{}, true},
      {{"--no-vsync"}, false},
      {{"--vsync"}, true},
      {{"--no-vsync", "--vsync"}, true},
      {{"--vsync", "--fullscreen", "--no-vsync"}, false},
  };
  for (const Case& c : cases) {
    auto r = parse_command_line(c.args);
    ASSERT_EQ(r.error, "");
    // The whole list is printed, not args[0], because the first row has no words.
    EXPECT_EQ(r.options.vsync, c.vsync) << ::testing::PrintToString(c.args);
  }
  EXPECT_NE(app::usage_text().find("--no-vsync"), std::string::npos);
}

TEST(CommandLine, LanguageNamesOneOfTheGamesLanguages) {
  for (const char* language : {"en", "zh", "ja", "ko"}) {
    auto r = parse_command_line({"--language", language});
    ASSERT_EQ(r.error, "") << language;
    EXPECT_EQ(r.options.language, language);
  }
  // Tests that no language is held at all, so that a caller can tell "not given" from a chosen
  // one.
  EXPECT_FALSE(parse_command_line({}).options.language) << "the system's language by default";
  EXPECT_NE(app::usage_text().find("--language"), std::string::npos);
}
