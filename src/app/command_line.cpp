/*
 * Turns the argument words into a CommandLine, or into one error message. parse_command_line
 * builds two tables, one of options that take a value and one of flags, whose entries write
 * straight into the result's options. A loop walks the words and returns at the first one it
 * cannot use. The rules about options that need or exclude each other run after that loop, when
 * the whole line is known. No file named on the line is opened here.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <map>

#include "game/text/language.h"

namespace app {
namespace {

// Accepts the string only as one whole number: an empty string, a leading space or plus sign, and
// a number too big for T all fail. A minus sign needs a signed T. "12x" fails too, but out already
// holds 12 by then, so the setters parse into locals and copy on success.
template <class T>
bool parse_int(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3", which is no
// number. The limits 64 and 16384 are themselves allowed. The order of the && matters: w and h
// arrive unset, and the range tests may read them only once both are parsed.
bool parse_size(const std::string& s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  return parse_int(s.substr(0, x), w) && parse_int(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
         h <= 16384;
}

// The next word is taken as a value unless it is spelled like an option: "--report --autopilot"
// would otherwise write a file called "--autopilot" and drop the autopilot. "-" (stdout) and
// negative numbers are values.
bool looks_like_option(const std::string& word) { return word.rfind("--", 0) == 0 || word == "-h"; }

// The limit itself is allowed. It also shuts out "inf", which from_chars reads as a valid double.
constexpr double kMaxSoakHours = 1000;

}  // namespace

// One fixed literal that the option tables do not feed: a new option has to be written both here
// and in parse_command_line.
std::string usage_text() {
  return R"(usage: propwash [options]

  --help               show this text
  --data-dir DIR       the player's data folder (default: $PROPWASH_DATA, else
                       $XDG_DATA_HOME/propwash, else ~/.local/share/propwash)
  --validate           load every asset, list every error, exit 0 (none) or 1
  --headless           no window and no audio; one fixed step per frame
  --scene NAME         start in the named scene
  --max-steps N        stop after N fixed steps
  --report FILE|-      write a JSON report when the run ends (- for stdout)
  --seed N             seed of the random generator (default: fixed)
  --language L         the texts' language: en, zh, ja or ko (default: the
                       system's language)

window:
  --windowed | --fullscreen
  --size WxH           window size (default 1280x720)
  --vsync | --no-vsync wait for the display's refresh (default) or not
  --frames N           render N frames, print frame-time figures, exit
  --screenshot FILE    save the last frame as PNG

a flight without the menu:
  --mode N             game mode: 0-2 campaign, 10 survival, 20 free flight
  --mission N          mission of the campaign
  --map N              map of survival or free flight
  --sky N              sky of survival or free flight
  --plane N            plane 0-13
  --offered-plane      a campaign mission in the first plane it offers (or the
                       --plane it offers), upgraded to the least stages its PV needs
  --telemetry FILE     a line a second about the player's flight (height, speed,
                       heading, objective) to FILE, or - for stderr (for tools)
  --input FILE         headless: scripted input, commands per step
  --autopilot          headless: the game's own pilot flies the player's aircraft
  --soak HOURS         headless: every mission the game has, back to back, for
                       HOURS of game time, with the memory sampled each minute
  --waves N            headless survival: end the run once N waves are cleared
  --replay             play the replay stored in the data folder (the last flight
                       flown there), with the launch and seed it was flown with

the menu without a window:
  --menu-script FILE   headless: click, drag and press through the start-up screens
                       and the menu by the names of their widgets (docs/headless.md)

the host application (docs/host.md):
  --host-socket PATH   listen at PATH (a bare name: in the data folder) for a host
                       process speaking the host protocol; without it the built-in
                       desktop host answers
  --list-achievements  print the achievements and scores the game service keeps, exit
)";
}

// An error leaves the options read so far in r.options, so a caller has to look at error before
// using them. --help does not end the walk: a bad word after it still sets error. An option given
// twice keeps its last value.
ParseResult parse_command_line(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  using Setter = std::function<bool(const std::string&)>;
  // The setter holds a reference to a field of r.options, so the tables that keep it must not
  // outlive r. Any int passes, negative ones too: whether such a mode or plane exists is not asked
  // here.
  auto int_opt = [](std::optional<int>& dst) {
    return Setter([&dst](const std::string& v) {
      int n;
      if (!parse_int(v, n)) return false;
      dst = n;
      return true;
    });
  };
  // Unlike int_opt this refuses negative numbers; 0 is taken.
  auto count_opt = [](std::optional<int64_t>& dst) {
    return Setter([&dst](const std::string& v) {
      int64_t n;
      if (!parse_int(v, n) || n < 0) return false;
      dst = n;
      return true;
    });
  };
  // An empty value is refused, so "--report=" ends in the bad value error instead of an empty file
  // name.
  auto str_opt = [](std::optional<std::string>& dst) {
    return Setter([&dst](const std::string& v) {
      if (v.empty()) return false;
      dst = v;
      return true;
    });
  };
  const std::map<std::string, Setter> with_value = {
      {"--data-dir", str_opt(o.data_dir)},
      {"--scene", str_opt(o.scene)},
      {"--max-steps", count_opt(o.max_steps)},
      {"--report", str_opt(o.report)},
      {"--language", str_opt(o.language)},
      {"--frames", count_opt(o.frames)},
      {"--screenshot", str_opt(o.screenshot)},
      {"--size", [&o](const std::string& v) {
         int w, h;
         if (!parse_size(v, w, h)) return false;
         o.width = w;
         o.height = h;
         return true;
       }},
      {"--mode", int_opt(o.mode)},
      {"--mission", int_opt(o.mission)},
      {"--map", int_opt(o.map)},
      {"--sky", int_opt(o.sky)},
      {"--plane", int_opt(o.plane)},
      {"--waves", count_opt(o.waves)},
      {"--input", str_opt(o.input_file)},
      {"--soak", [&o](const std::string& v) {
         double hours = 0;
         auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), hours);
         // The test is a negated && so that "nan", which from_chars also reads, is refused: both
         // comparisons with it are false. 0 is out, 0.5 is in.
         if (ec != std::errc() || p != v.data() + v.size() || !(hours > 0 && hours <= kMaxSoakHours)) return false;
         o.soak_hours = hours;
         return true;
       }},
      {"--menu-script", str_opt(o.menu_script)},
      {"--host-socket", str_opt(o.host_socket)},
      {"--telemetry", str_opt(o.telemetry)},
      {"--seed", [&o](const std::string& v) {
         uint64_t n;
         if (!parse_int(v, n)) return false;
         o.seed = n;
         return true;
       }},
  };
  // The value sits beside its target so that two words can share one bool: --vsync stores true and
  // --no-vsync false in the same field.
  struct Flag {
    bool* dst;
    bool value;
  };
  const std::map<std::string, Flag> flags = {
      {"--help", {&o.help, true}},         {"-h", {&o.help, true}},
      {"--validate", {&o.validate, true}}, {"--headless", {&o.headless, true}},
      {"--windowed", {&o.windowed, true}}, {"--fullscreen", {&o.fullscreen, true}},
      {"--vsync", {&o.vsync, true}},       {"--no-vsync", {&o.vsync, false}},
      {"--autopilot", {&o.autopilot, true}},  {"--replay", {&o.replay, true}},
      {"--offered-plane", {&o.offered_plane, true}},
      {"--list-achievements", {&o.list_achievements, true}},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inline_value = false;
    // Only words beginning with "--" are split, and at the first '=': "--report=a=b" gives
    // --report and the value "a=b".
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_value = true;
    }
    if (auto f = flags.find(arg); f != flags.end()) {
      if (inline_value) {
        r.error = "option " + arg + " takes no value";
        return r;
      }
      *f->second.dst = f->second.value;
      continue;
    }
    auto w = with_value.find(arg);
    if (w == with_value.end()) {
      // Uses args[i] rather than arg, so the message shows the word as typed, with its "=value". A
      // stray word without dashes ends here too.
      r.error = "unknown option '" + args[i] + "'";
      return r;
    }
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        r.error = "option " + arg + " needs a value";
        return r;
      }
      // Only a separate word is tested; a value joined with '=' never comes here, which is why the
      // message can offer that form.
      if (looks_like_option(args[i + 1])) {
        r.error = "option " + arg + " needs a value, and '" + args[i + 1] + "' is an option (for a value of that name write " +
                  arg + "=" + args[i + 1] + ")";
        return r;
      }
      value = args[++i];
    }
    if (!w->second(value)) {
      r.error = "bad value '" + value + "' for " + arg;
      return r;
    }
  }
  // The first rule that matches gives the message, so their order counts: --input with --autopilot
  // but no --headless is told about --headless, not that the two exclude each other. Optionals are
  // tested for presence, so --mode 0 counts as given. An empty mode is unequal to 10, so --waves
  // without --mode is refused.
  if (o.language && !LanguageFromFolder(*o.language))
    r.error = "--language takes " + LanguageFolderList() + ", not '" + *o.language + "'";
  else if (o.windowed && o.fullscreen) r.error = "--windowed and --fullscreen exclude each other";
  else if (o.headless && (o.frames || o.screenshot))
    r.error = "--frames and --screenshot measure and save a window's frames; a --headless run stops with --max-steps";
  else if ((o.input_file || o.autopilot || o.soak_hours) && !o.headless)
    r.error = "--input, --autopilot and --soak need --headless";
  else if (o.soak_hours && (o.input_file || o.autopilot || o.replay || o.menu_script || o.max_steps || o.mode || o.mission || o.map ||
                            o.sky || o.plane || o.offered_plane || o.waves))
    r.error = "--soak chooses its own flights and flies them with the autopilot; give it no flight options, --replay or --menu-script";
  else if (o.input_file && o.autopilot) r.error = "--input and --autopilot exclude each other";
  else if (o.waves && (!o.headless || o.mode != 10)) r.error = "--waves ends a headless survival run: it needs --headless and --mode 10";
  else if (o.replay && (o.input_file || o.autopilot))
    r.error = "--replay flies the stored commands: it excludes --input and --autopilot";
  else if (o.replay && (o.mode || o.mission || o.map || o.sky || o.plane || o.offered_plane))
    r.error = "--replay flies the stored flight's launch: it excludes --mode, --mission, --map, --sky, --plane and --offered-plane";
  else if (o.replay && o.scene && *o.scene != "Mission")
    r.error = "--replay plays in the \"Mission\" scene, not '" + *o.scene + "'";
  else if (o.menu_script && !o.headless) r.error = "--menu-script needs --headless";
  else if (o.menu_script && (o.input_file || o.autopilot || o.replay || o.mode || o.mission || o.map || o.sky || o.plane))
    r.error = "--menu-script drives the menu: it excludes --input, --autopilot, --replay and the launch options";
  return r;
}

}  // namespace app
