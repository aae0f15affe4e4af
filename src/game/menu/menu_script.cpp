/*
 * Turns the text of a menu script into a list of commands. Load reads the file under a size cap
 * and hands its text to Parse, which splits each line into words and fills one MenuCommand for
 * each line that has any. The first bad line ends the parse with a message and an empty command
 * list, so error has to be looked at before the commands. Only the form of a line is checked:
 * whether a widget, scene or button of that name exists is not known here.
 */
#include "game/menu/menu_script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/storage/files.h"

namespace {

template <class T>
bool Number(const std::string& word, T& out) {
  // The whole word must be the number: "30x" stops at the x and is refused, as is a value too
  // large for T. from_chars takes no leading plus sign either.
  const char* end = word.data() + word.size();
  auto [at, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && at == end;
}

// 'word', cut after kMaxQuoted characters: a message never echoes a whole hostile line.
std::string Quote(std::string_view word) {
  if (word.size() <= MenuScript::kMaxQuoted) return fmt::format("'{}'", word);
  return fmt::format("'{}...'", word.substr(0, MenuScript::kMaxQuoted));
}

MenuScript Failed(std::string error) {
  MenuScript script;
  script.error = std::move(error);
  return script;
}

}  // namespace

MenuScript MenuScript::Parse(const std::string& text) {
  using K = MenuCommand::Kind;
  MenuScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Measured before the comment is cut off, so an overlong comment fails too.
    if (line.size() > kMaxLineLength) return Failed(fmt::format("line {}: longer than {} characters", number, kMaxLineLength));
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Drops the commands already collected, so a failed script carries none of its earlier lines.
    auto fail = [&](const std::string& why) {
      script.commands.clear();
      script.error = fmt::format("line {}: {}", number, why);
      return script;
    };
    MenuCommand c;
    c.line = number;
    const std::string& verb = w[0];
    if (verb == "wait") {
      if (w.size() != 2 || !Number(w[1], c.count) || c.count < 0) return fail("expected \"wait FRAMES\"");
      c.kind = K::Wait;
    } else if (verb == "scene") {
      // This default stands when the frame count is left out; a third word overwrites it. drag and
      // fly set theirs the same way.
      c.count = kSceneWaitLimit;
      if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!Number(w[2], c.count) || c.count < 1)))
        return fail("expected \"scene NAME [FRAMES]\"");
      c.kind = K::Scene;
      c.target = w[1];
    } else if (verb == "click") {
      if (w.size() != 2) return fail("expected \"click WIDGET\"");
      c.kind = K::Click;
      c.target = w[1];
    } else if (verb == "drag") {
      c.count = kDragFrames;
      // from_chars reads "inf" and "nan" as numbers, hence the isfinite tests.
      if (w.size() < 4 || w.size() > 5 || !Number(w[2], c.move.x) || !Number(w[3], c.move.y) ||
          !std::isfinite(c.move.x) || !std::isfinite(c.move.y) || (w.size() == 5 && (!Number(w[4], c.count) || c.count < 1)))
        return fail("expected \"drag WIDGET DX DY [FRAMES]\" with DX and DY in pixels");
      c.kind = K::Drag;
      c.target = w[1];
    } else if (verb == "key") {
      if (w.size() != 2) return fail("expected \"key BUTTON\"");
      c.kind = K::Key;
      c.target = w[1];
    } else if (verb == "fly") {
      c.count = kFlightStepLimit;
      if (w.size() > 2 || (w.size() == 2 && (!Number(w[1], c.count) || c.count < 1))) return fail("expected \"fly [STEPS]\"");
      c.kind = K::Fly;
    } else if (verb == "expect") {
      if (w.size() != 3) return fail("expected \"expect menuID N\", \"expect shown WIDGET\" or \"expect hidden WIDGET\"");
      if (w[1] == "menuID") {
        // Read as an int, so "-1" passes and a value beyond int's range is refused before it
        // widens into count.
        int id = 0;
        if (!Number(w[2], id)) return fail(fmt::format("{} is not a screen number", Quote(w[2])));
        c.kind = K::ExpectMenu;
        c.count = id;
      } else if (w[1] == "shown" || w[1] == "hidden") {
        c.kind = w[1] == "shown" ? K::ExpectShown : K::ExpectHidden;
        c.target = w[2];
      } else {
        return fail(fmt::format("cannot expect {}: menuID, shown or hidden", Quote(w[1])));
      }
    } else {
      return fail(fmt::format("unknown command {} (wait, scene, click, drag, key, fly, expect)", Quote(verb)));
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

MenuScript MenuScript::Load(const std::string& path) {
  // One byte more than the cap shows a file that is too large without reading it all.
  const eng::FileReadResult read = eng::read_file(path, kMaxFileBytes + 1);
  if (!read.ok()) return Failed(fmt::format("cannot read the menu script {}: {}", Quote(path), read.error));
  if (read.bytes.size() > kMaxFileBytes)
    return Failed(fmt::format("the menu script {} is larger than {} MB", Quote(path), kMaxFileBytes >> 20));
  MenuScript script = Parse(std::string(read.bytes.begin(), read.bytes.end()));
  if (!script.error.empty()) script.error = path + ": " + script.error;
  return script;
}
