// Feeds arbitrary bytes to the menu script of headless runs, as a file the player names with
// --menu-script.
//
// Checked beyond "no crash": a script that parses holds commands in line order with a target
// where the command needs one, frame counts that are not negative and finite moves; one that does not
// parse holds no command and says which line, in a short message; reading the same bytes from a
// file gives the same answer.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/menu/menu_script.h"

namespace {

using Kind = MenuCommand::Kind;

// The file each input is written to, removed when the run ends.
struct Scratch {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("propwash-fuzz-menu-" + std::to_string(getpid()) + ".txt");
  ~Scratch() { std::filesystem::remove(file); }
};

bool NeedsTarget(Kind k) { return k != Kind::Wait && k != Kind::ExpectMenu; }

bool Same(const MenuScript& a, const MenuScript& b) {
  if (a.commands.size() != b.commands.size()) return false;
  for (size_t i = 0; i < a.commands.size(); ++i) {
    const MenuCommand &x = a.commands[i], &y = b.commands[i];
    if (x.kind != y.kind || x.line != y.line || x.target != y.target || x.count != y.count || x.move.x != y.move.x ||
        x.move.y != y.move.y)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const MenuScript script = MenuScript::Parse(text);
  if (!script.error.empty()) {
    if (!script.commands.empty() || script.error.rfind("line ", 0) != 0) __builtin_trap();
    if (script.error.size() > 2 * MenuScript::kMaxQuoted + 200) __builtin_trap();
  }
  int line = 0;
  for (const MenuCommand& c : script.commands) {
    // The count of frames is never negative; an expected menuID may be.
    if (c.line <= line || (c.kind != Kind::ExpectMenu && c.count < 0) || !std::isfinite(c.move.x) ||
        !std::isfinite(c.move.y))
      __builtin_trap();
    if (NeedsTarget(c.kind) && c.target.empty()) __builtin_trap();
    line = c.line;
  }

  static const Scratch scratch;
  const std::filesystem::path& file = scratch.file;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  const MenuScript loaded = MenuScript::Load(file.string());
  if (script.error.empty() != loaded.error.empty() || !Same(script, loaded)) __builtin_trap();
  return 0;
}
