#pragma once
// StartupLine: a label of the start-up screens (the agreement, the health notice, the offer box)
// that shows line `line`, counted from 0, of the chosen language's startup_static.txt. A label
// whose line or file the language lacks keeps the text the scene gives it. It is a component of
// its own, not a StaticLine, because the offer box lives on into the menu, whose StaticLine
// labels take menu_static.txt.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class TextSource;

class StartupLine : public eng::Behaviour {
 public:
  int line = 0;

  static void declare_fields(eng::Fields<StartupLine>& f) {
    f.add("line", &StartupLine::line).range(0, 1000).doc("line of startup_static.txt, from 0");
  }
};

// Writes each label's line of lang_i's startup_static.txt, line breaks expanded, into its Text.
void FillStartupLines(const std::vector<StartupLine*>& labels, const TextSource& source, int lang_i);

// The same from the game's text folder, in the language the player's locales choose; the fonts
// take that language's Han forms.
void FillStartupLines(const std::vector<StartupLine*>& labels);
