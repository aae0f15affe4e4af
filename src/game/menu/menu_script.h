#pragma once
// A script that drives the menu without a window (the app's --menu-script FILE), by the names of
// its widgets, the way a player would: the pointer presses and releases on a button, drags
// across the screen, the named keys go down and up, and the script waits for scenes. One
// command per line, run one after the other; "#" starts a comment. docs/headless.md has the
// format:
//
//   scene MainMenu            wait until that scene runs (at most 3000 frames; a number after
//                             the name changes that)
//   wait 30                   let 30 frames pass
//   click Main/Settings       press and release the pointer on the widget's middle; the widget
//                             must be on screen and not covered
//   drag Orbit -200 0 20      press on the widget, move by (-200, 0) window pixels over 20
//                             frames, release
//   key Cancel                the named button down for a frame, then up (Submit, Cancel, UIUp..)
//   fly                       in the "Mission" scene: the autopilot flies until the flight is
//                             over (its result or failure panel up; at most 20000 steps, a number
//                             after it changes that), and the flight keeps its replay
//   expect menuID 5           stop with an error unless the menu shows screen 5
//   expect shown Settings/Controls/InvertY     ... unless that object is on show
//   expect hidden Dialog                       ... unless it is not
//
// A widget is named by some of the object names on its path, in order, ending with its own:
// "Settings", "Main/Settings", "Menu/Screens/Main/More/Settings". The name must pick one object
// on show.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

struct MenuCommand {
  enum class Kind { Wait, Scene, Click, Drag, Key, Fly, ExpectMenu, ExpectShown, ExpectHidden };
  Kind kind = Kind::Wait;
  int line = 0;         // in the file, from 1
  std::string target;   // widget path, scene or button name
  int64_t count = 0;    // frames (wait, scene limit, drag), or the expected menuID
  eng::Vec2 move;       // drag
};

struct MenuScript {
  static constexpr int64_t kSceneWaitLimit = 3000;
  static constexpr int64_t kDragFrames = 10;
  static constexpr int64_t kFlightStepLimit = 20000;
  // What is read, and how much of a bad word a message quotes: a hostile file (/dev/zero, a 50 MB
  // line) gets a short message instead of taking the memory or the terminal.
  static constexpr size_t kMaxFileBytes = 16 << 20;
  static constexpr size_t kMaxLineLength = 1000;
  static constexpr size_t kMaxQuoted = 80;

  std::vector<MenuCommand> commands;
  std::string error;  // "line N: ..." when the text does not parse

  static MenuScript Parse(const std::string& text);
  // Reads a regular file of at most kMaxFileBytes (not a folder, a device or a pipe).
  static MenuScript Load(const std::string& path);
};
