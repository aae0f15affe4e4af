#include "game/mission/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/input/input.h"

namespace {

template <class T>
bool ParseNumber(const std::string& word, T& out) {
  const char* end = word.data() + word.size();
  auto [at, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && at == end;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      script.commands.clear();
      script.error = fmt::format("line {}: {}", number, why);
      return script;
    };
    const bool keyCommand = w.size() >= 3 && (w[1] == "keydown" || w[1] == "keyup");
    if (w.size() != 3 && !keyCommand)
      return fail("expected \"STEP AXIS value\", \"STEP press|release BUTTON\", \"STEP clear NAME\" or "
                  "\"STEP keydown|keyup KEY\"");
    InputCommand c;
    if (!ParseNumber(w[0], c.step) || c.step < 0) return fail(fmt::format("'{}' is not a step number", w[0]));
    if (keyCommand) {
      // Key names may hold spaces ("Left Ctrl"): the rest of the line is the name.
      c.kind = w[1] == "keydown" ? InputCommand::Kind::KeyDown : InputCommand::Kind::KeyUp;
      c.name = w[2];
      for (size_t k = 3; k < w.size(); ++k) c.name += " " + w[k];
      const std::optional<eng::Binding> key = eng::parse_key_binding(c.name);
      if (!key || key->kind != eng::BindingKind::Key) return fail(fmt::format("'{}' is not a key name", c.name));
      c.key = key->code;
    } else if (w[1] == "press" || w[1] == "release" || w[1] == "clear") {
      c.kind = w[1] == "press" ? InputCommand::Kind::Press
               : w[1] == "release" ? InputCommand::Kind::Release
                                   : InputCommand::Kind::Clear;
      c.name = w[2];
    } else {
      c.kind = InputCommand::Kind::Axis;
      c.name = w[1];
      if (!ParseNumber(w[2], c.value) || !std::isfinite(c.value) || c.value < -1 || c.value > 1)
        return fail(fmt::format("axis value '{}' is not a number from -1 to 1", w[2]));
    }
    script.commands.push_back(std::move(c));
  }
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.step < b.step; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    InputScript script;
    script.error = fmt::format("cannot read the input file '{}'", path);
    return script;
  }
  std::ostringstream text;
  text << file.rdbuf();
  InputScript script = Parse(text.str());
  if (!script.error.empty()) script.error = path + ": " + script.error;
  return script;
}

void InputScript::Apply(int64_t step, eng::Input& input) {
  while (next_ < commands.size() && commands[next_].step <= step) {
    const InputCommand& c = commands[next_++];
    switch (c.kind) {
      case InputCommand::Kind::Axis: input.set_axis_override(c.name, c.value); break;
      case InputCommand::Kind::Press: input.set_button_override(c.name, true); break;
      case InputCommand::Kind::Release: input.set_button_override(c.name, false); break;
      case InputCommand::Kind::Clear: input.clear_override(c.name); break;
      case InputCommand::Kind::KeyDown: input.press_key(c.key, true); break;
      case InputCommand::Kind::KeyUp: input.press_key(c.key, false); break;
    }
  }
}
