#pragma once
// NumberDisplay: a stand-alone set of the header's three counters for screens of their own. It
// starts on the record's values and then counts towards them each frame as the menu's header
// does (number_counters.h), silently, with the plain fuel label.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/menu/number_counters.h"

class NumberDisplay : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> textFund, textDiamond, textFuel;
  int64_t funds = 0;
  int64_t diamonds = 0;
  int fuel = 0;

  void UpdateNumbers();
  void awake() override;
  void update() override { UpdateNumbers(); }
  static void declare_fields(eng::Fields<NumberDisplay>& f);

 private:
  void Write(bool fundsToo, bool goldToo, bool fuelToo);
};
