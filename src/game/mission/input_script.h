#pragma once
// A scripted input file for headless flights: commands by fixed step, fed to the named axes
// and buttons the player's control reads (through the input overrides), so the flight is
// flown exactly as by a player. The format is in docs/headless.md:
//
//   # comment
//   0 Trigger -1          axis "Trigger" to -1 from step 0 (opens the throttle)
//   120 Vertical -0.4     axis "Vertical" to -0.4 from step 120
//   300 press Fire1       button "Fire1" held from step 300
//   350 release Fire1
//   400 clear Vertical    the axis goes back to the devices
//   500 keydown Up        the key goes down, as on the keyboard (the named axes ramp)
//   510 keyup Up
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Input;
struct Bindings;
}

struct InputCommand {
  enum class Kind { Axis, Press, Release, Clear, KeyDown, KeyUp };
  int64_t step = 0;
  Kind kind = Kind::Axis;
  std::string name;
  float value = 0;
  int32_t key = 0;  // KeyDown, KeyUp: the SDL keycode
};

struct InputScript {
  // An input file is a few thousand lines; these bound what a wrong path or a hostile file costs.
  static constexpr size_t kMaxFileBytes = 16 << 20;
  static constexpr size_t kMaxLineLength = 1000;
  // Errors quote at most this much of what they name.
  static constexpr size_t kMaxQuoted = 80;

  std::vector<InputCommand> commands;  // sorted by step, file order within a step
  std::string error;                   // "line N: ..." when the text does not parse

  // Names are checked against the bindings: an axis command names a bound axis, press and
  // release a bound button, clear either (the names the player's control reads).
  static InputScript Parse(const std::string& text, const eng::Bindings& names);
  // Reads a regular file of at most kMaxFileBytes (not a folder, a device or a pipe).
  static InputScript Load(const std::string& path, const eng::Bindings& names);

  // Applies every command of `step` (call before that step runs).
  void Apply(int64_t step, eng::Input& input);

 private:
  size_t next_ = 0;
};
