/*
 * Covers the command-line parser for the display options and the frame-time statistics. The parser
 * edits the argument list in place, so the tests check both the options it filled in and the
 * arguments it left behind. The statistics take frame times in milliseconds and give them back as
 * percentiles and as a text report.
 */
#include <gtest/gtest.h>

#include "engine/window/display_options.h"
#include "engine/window/frame_stats.h"

using namespace eng;

TEST(DisplayOptions, TakesItsOwnAndLeavesTheRest) {
  std::vector<std::string> args = {"--scene", "Mission", "--frames", "600", "--size", "1920x1080", "--fullscreen",
                                   "--screenshot", "out.png", "--no-vsync", "--verbose"};
  DisplayOptions o;
  std::string error;
  ASSERT_TRUE(parse_display_options(args, o, error)) << error;
  EXPECT_EQ(args, (std::vector<std::string>{"--scene", "Mission", "--verbose"}));
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.vsync);
  EXPECT_EQ(o.screenshot, "out.png");
  WindowConfig c = o.window_config("Test");
  EXPECT_EQ(c.title, "Test");
  EXPECT_TRUE(c.fullscreen);
  // The last of --windowed and --fullscreen wins.
  std::vector<std::string> again = {"--fullscreen", "--windowed"};
  // The options object is reused with fullscreen still true from the first parse, so --windowed
  // has to clear the flag, not merely leave it alone.
  ASSERT_TRUE(parse_display_options(again, o, error));
  EXPECT_FALSE(o.fullscreen);
}

TEST(DisplayOptions, BadValuesAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--frames", "-3"}, {"--size", "1280"},
      {"--size", "10x10"}, {"--size", "axb"}, {"--screenshot"}, {"--screenshot", ""}, {"--size", "1280x720x3"},
  };
  // Each case is copied because the parser changes the list it is given.
  for (auto args : cases) {
    DisplayOptions o;
    std::string error;
    EXPECT_FALSE(parse_display_options(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

TEST(FrameStats, PercentilesAndReport) {
  FrameStats s;
  EXPECT_EQ(s.median_ms(), 0);
  for (int i = 1; i <= 100; ++i) s.add_frame(static_cast<double>(i));
  // With samples 1 to 100 the median is 50, not 50.5: a percentile is one of the samples, with no
  // averaging between neighbours.
  EXPECT_DOUBLE_EQ(s.median_ms(), 50);
  EXPECT_DOUBLE_EQ(s.percentile_ms(99), 99);
  EXPECT_DOUBLE_EQ(s.percentile_ms(100), 100);
  EXPECT_DOUBLE_EQ(s.percentile_ms(0), 1);
  s.first_frame_seconds = 0.25;
  std::string r = s.report();
  // Frame numbers run one ahead of the samples: 100 samples are reported as 101 frames, and the
  // 100th sample, the slowest, is frame 101.
  for (const char* line : {"frames: 101", "median: 50.00 ms", "99th percentile: 99.00 ms",
                           "worst: 100.00 ms (frame 101)", "first frame: 0.250 s", "peak resident memory"})
    EXPECT_NE(r.find(line), std::string::npos) << line << "\n" << r;
  EXPECT_GT(process_uptime_seconds(), 0.0);
  EXPECT_LT(process_uptime_seconds(), 3600.0);
  EXPECT_GT(peak_resident_megabytes(), 1.0);
}
