#pragma once
// StaticLine: a label that shows static lines of the menu's texts (menu_static.txt, from line
// `line` counted from 0, `lines` of them one under the other), filled when the menu starts. A
// line the language lacks shows a placeholder naming it, so a missing text is seen, not hidden.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class StaticLine : public eng::Behaviour {
 public:
  int line = 0;
  int lines = 1;

  static void declare_fields(eng::Fields<StaticLine>& f) {
    f.add("line", &StaticLine::line).range(0, 100000).doc("line of menu_static.txt, from 0");
    f.add("lines", &StaticLine::lines).range(1, 100).doc("how many lines from there, one under the other");
  }
};
