#pragma once
// StaticLine: a label that shows static lines of its scene's texts, filled when the scene starts:
// in the menu menu_static.txt from line `line` counted from 0, `lines` of them one under the
// other (a line the language lacks shows a placeholder naming it, so a missing text is seen, not
// hidden); in a flight mission_static.txt line `line` (GameText.uiTexts).
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class StaticLine : public eng::Behaviour {
 public:
  int line = 0;
  int lines = 1;

  static void declare_fields(eng::Fields<StaticLine>& f) {
    f.add("line", &StaticLine::line).range(0, 100000).doc("line of the scene's static texts, from 0");
    f.add("lines", &StaticLine::lines).range(1, 100).doc("how many lines from there, one under the other");
  }
};
