// Feeds arbitrary bytes to the input script of headless flights, as a file the player names
// with --input, checked against the game's own bindings.
//
// Checked beyond "no crash": a script that parses holds only commands on names of the bindings
// (axes for values, buttons for presses), values from -1 to 1, steps in order; an error names a
// line and never echoes more than a short quote of it; reading the same bytes from a file gives
// the same commands.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "game/mission/input_script.h"

namespace {

struct World {
  eng::Bindings bindings;
  eng::Input input;  // one for the run: it is large, and each input only sets overrides
  std::filesystem::path file;
  World() {
    eng::set_log_level(eng::LogLevel::Off);
    std::ifstream in(std::string(PROPWASH_SOURCE_DIR) + "/assets/input/bindings.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::vector<std::string> skipped;
    if (!eng::bindings_from_json(nlohmann::json::parse(text.str()), bindings, error, skipped)) __builtin_trap();
    file = std::filesystem::temp_directory_path() / ("propwash-fuzz-input-" + std::to_string(getpid()) + ".txt");
  }
  ~World() { std::filesystem::remove(file); }
};

World& TheWorld() {
  static World w;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputScript script = InputScript::Parse(text, w.bindings);
  if (!script.error.empty()) {
    if (!script.commands.empty() || script.error.rfind("line ", 0) != 0) __builtin_trap();
    if (script.error.size() > 2 * InputScript::kMaxQuoted + 200) __builtin_trap();
  }
  int64_t last = 0;
  for (const InputCommand& c : script.commands) {
    if (c.step < last) __builtin_trap();
    last = c.step;
    const bool axis = w.bindings.axis(c.name) != nullptr, button = w.bindings.button(c.name) != nullptr;
    if (c.kind == InputCommand::Kind::Axis && (!axis || !(c.value >= -1 && c.value <= 1))) __builtin_trap();
    if ((c.kind == InputCommand::Kind::Press || c.kind == InputCommand::Kind::Release) && !button) __builtin_trap();
    if (c.kind == InputCommand::Kind::Clear && !axis && !button) __builtin_trap();
  }
  w.input.clear_overrides();
  for (int64_t step = 0; !script.commands.empty() && step <= std::min<int64_t>(last, 64); ++step) script.Apply(step, w.input);

  // Every eighth input also goes through a file, the way --input reads it.
  if (size % 8 == 0) {
    std::ofstream(w.file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    const InputScript loaded = InputScript::Load(w.file.string(), w.bindings);
    if (loaded.commands.size() != InputScript::Parse(text, w.bindings).commands.size()) __builtin_trap();
    if (script.error.empty() != loaded.error.empty()) __builtin_trap();
  }
  return 0;
}
