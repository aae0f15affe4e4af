/*
 * Splits the command line into display options, written to a DisplayOptions, and the remaining
 * arguments, which go back to the caller. The arguments are walked once, and args is replaced only
 * after all of them parsed, so a failure leaves it as it was. Options read before the failure have
 * already been stored in out.
 */
#include "engine/window/display_options.h"

#include <charconv>

namespace eng {
namespace {

// Accepts a number only if it fills the whole string and lies within lo to hi, so "12px", an empty
// string and an overflowing value fail. On failure out keeps its value.
bool to_int(const std::string& s, int& out, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

WindowConfig DisplayOptions::window_config(std::string title) const {
  WindowConfig c;
  c.title = std::move(title);
  c.width = width;
  c.height = height;
  c.fullscreen = fullscreen;
  c.vsync = vsync;
  return c;
}

bool parse_display_options(std::vector<std::string>& args, DisplayOptions& out, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advancing i here makes the main loop step over the value, which is taken as it stands even
    // if it looks like an option.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--frames") {
      if (!value(v)) return false;
      // The lower bound is 1, so 0, meaning no limit, can come only from the default.
      if (!to_int(v, out.frames, 1, 100000000)) {
        error = "--frames needs a positive whole number, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
      if (out.screenshot.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
    } else if (a == "--windowed") {
      out.fullscreen = false;
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--no-vsync") {
      out.vsync = false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      // Splits at the first x: "1920x1080" gives 1920 and 1080, while "800x600x2" fails because
      // "600x2" is not a whole number.
      size_t x = v.find_first_of("xX");
      if (x == std::string::npos || !to_int(v.substr(0, x), out.width, 64, 16384) ||
          !to_int(v.substr(x + 1), out.height, 64, 16384)) {
        error = "--size needs WIDTHxHEIGHT (64 to 16384 each), not \"" + v + "\"";
        return false;
      }
    } else {
      rest.push_back(a);
    }
  }
  args = std::move(rest);
  return true;
}

const char* display_options_help() {
  return "  --frames N          render N frames, print frame statistics and exit\n"
         "  --screenshot FILE   save the last frame as a PNG\n"
         "  --windowed          run in a window (default)\n"
         "  --fullscreen        run fullscreen at the desktop's size\n"
         "  --size WxH          window size (default 1280x720)\n"
         "  --no-vsync          do not wait for the display's refresh\n";
}

}  // namespace eng
