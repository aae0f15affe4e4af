/*
 * Reads a text of timed input commands, checks it completely, and later plays it into the engine's
 * input step by step. Load guards the file's type and size and hands the text to Parse, which
 * turns each line into one command and sorts them by step. The first bad line ends parsing with an
 * error and no commands, so callers should look at error before flying. Apply then walks the
 * sorted list with a cursor that only moves forward, so one script object serves one run.
 */
#include "game/mission/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/input/bindings.h"
#include "engine/input/input.h"

namespace {

// The whole word must be used up, so "12x" fails although 12 was read from it; out may already
// hold that 12, so use it only on success. A leading plus sign is refused too.
template <class T>
bool ParseNumber(const std::string& word, T& out) {
  const char* end = word.data() + word.size();
  auto [at, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && at == end;
}

// 'word', cut after kMaxQuoted characters: a message never echoes a whole hostile line.
std::string Quote(std::string_view word) {
  if (word.size() <= InputScript::kMaxQuoted) return fmt::format("'{}'", word);
  return fmt::format("'{}...'", word.substr(0, InputScript::kMaxQuoted));
}

// Starts from an empty script, so commands parsed before the bad line are dropped with it.
InputScript Failed(std::string error) {
  InputScript script;
  script.error = std::move(error);
  return script;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const eng::Bindings& names) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    auto fail = [&](const std::string& why) { return Failed(fmt::format("line {}: {}", number, why)); };
    if (line.size() > kMaxLineLength) return fail(fmt::format("longer than {} characters", kMaxLineLength));
    // The length check comes first, so the text of a comment counts towards the limit.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Key commands may have more than three words, as in "500 keydown Left Ctrl"; all others need
    // exactly three.
    const bool keyCommand = w.size() >= 3 && (w[1] == "keydown" || w[1] == "keyup");
    if (w.size() != 3 && !keyCommand)
      return fail("expected \"STEP AXIS value\", \"STEP press|release BUTTON\", \"STEP clear NAME\" or "
                  "\"STEP keydown|keyup KEY\"");
    InputCommand c;
    if (!ParseNumber(w[0], c.step) || c.step < 0) return fail(fmt::format("{} is not a step number", Quote(w[0])));
    if (keyCommand) {
      // Key names may hold spaces ("Left Ctrl"): the rest of the line is the name.
      c.kind = w[1] == "keydown" ? InputCommand::Kind::KeyDown : InputCommand::Kind::KeyUp;
      c.name = w[2];
      // Joining with single spaces means that several spaces or tabs inside a key name count as
      // one space.
      for (size_t k = 3; k < w.size(); ++k) c.name += " " + w[k];
      const std::optional<eng::Binding> key = eng::parse_key_binding(c.name);
      // The binding parser can also return bindings of other kinds; only a keyboard key has a code
      // that Apply can pass to press_key.
      if (!key || key->kind != eng::BindingKind::Key) return fail(fmt::format("{} is not a key name", Quote(c.name)));
      c.key = key->code;
    } else if (w[1] == "press" || w[1] == "release" || w[1] == "clear") {
      c.kind = w[1] == "press" ? InputCommand::Kind::Press
               : w[1] == "release" ? InputCommand::Kind::Release
                                   : InputCommand::Kind::Clear;
      c.name = w[2];
      const bool button = names.button(c.name) != nullptr;
      if (c.kind == InputCommand::Kind::Clear && !button && !names.axis(c.name))
        return fail(fmt::format("{} is no axis or button of the bindings", Quote(c.name)));
      if (c.kind != InputCommand::Kind::Clear && !button)
        return fail(fmt::format("{} is no button of the bindings{}", Quote(c.name),
                                names.axis(c.name) ? " (it is an axis: \"STEP AXIS value\")" : ""));
    } else {
      // Every other second word is taken as an axis name, so an axis called "press", "release" or
      // "clear" could not be set from a script.
      c.kind = InputCommand::Kind::Axis;
      c.name = w[1];
      if (!names.axis(c.name))
        return fail(fmt::format("{} is no axis of the bindings{}", Quote(c.name),
                                names.button(c.name) ? " (it is a button: \"STEP press|release BUTTON\")" : ""));
      // The finite test is needed because the number parser accepts "nan", which would pass both
      // range comparisons, as each is false for it.
      if (!ParseNumber(w[2], c.value) || !std::isfinite(c.value) || c.value < -1 || c.value > 1)
        return fail(fmt::format("axis value {} is not a number from -1 to 1", Quote(w[2])));
    }
    script.commands.push_back(std::move(c));
  }
  // Apply stops at the first command of a later step, so the list must be in ascending order
  // whatever the order in the file.
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.step < b.step; });
  return script;
}

InputScript InputScript::Load(const std::string& path, const eng::Bindings& names) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code overload reports a failure through the status instead of throwing; a path that
  // is not found then fails the exists test.
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return Failed(fmt::format("cannot read the input file {}", Quote(path)));
  if (fs::is_directory(status)) return Failed(fmt::format("the input file {} is a folder", Quote(path)));
  // A device or a pipe may never end (/dev/zero): only plain files are read.
  if (!fs::is_regular_file(status)) return Failed(fmt::format("the input file {} is not a regular file", Quote(path)));
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes)
    return Failed(fmt::format("the input file {} is larger than {} MB", Quote(path), kMaxFileBytes >> 20));
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failed(fmt::format("cannot read the input file {}", Quote(path)));
  // One byte more than the size shows a file that grew meanwhile; the cap holds either way.
  std::string text(static_cast<size_t>(size) + 1, '\0');
  // Asking for one byte too many makes a normal read hit the end of the file and sets the stream's
  // fail state. The count of bytes read, not the stream state, therefore tells what arrived: a
  // 10-byte file asks for 11 and is resized to 10.
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxFileBytes)
    return Failed(fmt::format("the input file {} is larger than {} MB", Quote(path), kMaxFileBytes >> 20));
  InputScript script = Parse(text, names);
  if (!script.error.empty()) script.error = path + ": " + script.error;
  return script;
}

// Also applies commands of earlier steps that are still waiting, so a skipped step number loses
// nothing: after step 5, a call with 8 runs those of 6, 7 and 8. Each command runs once, and a
// call with a smaller step does nothing new.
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
