#pragma once
// TopBar: the top bar of the flight's end and dialog screens, a presenter over the player's
// save. While it shows it writes the funds, the gold and the fuel (units / tank) into its labels,
// once per rendered frame, so that a reward paid or a refill bought shows at once.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"

struct GAMESAVE;

class TopBar : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> funds;
  eng::Ref<eng::Text> gold;
  eng::Ref<eng::Text> fuel;

  // The labels from a save (the fuel against a tank of maxFuel units).
  void Show(const GAMESAVE& save, int maxFuel);

  void update() override;
  static void declare_fields(eng::Fields<TopBar>& f);
};
