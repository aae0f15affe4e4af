// The seed each scene of a run draws with: a replay's flight, however it was launched, with the
// seed its flight was flown with, so that the replay repeats it.
#include <gtest/gtest.h>

#include "app/flight_launch.h"
#include "engine/storage/kv_store.h"

namespace {

TEST(SceneSeed, AReplaysFlightDrawsWithItsFlightsSeed) {
  auto store = eng::KeyValueStore::in_memory();
  eng::set_key_value_store(store.get());
  constexpr uint64_t kRun = 0x5eed;
  struct Case {
    const char* name;
    const char* scene;
    int replay;
    const char* stored;  // "FlightSeed"; null: none
    bool seedGiven;      // --seed 5
    uint64_t drawn;
  };
  const Case cases[] = {
      {"the menu's replay", "Mission", 1, "77", false, 77},
      {"--seed wins", "Mission", 1, "77", true, 5},
      {"a live flight", "Mission", 0, "77", false, kRun},
      {"the menu itself", "MainMenu", 1, "77", false, kRun},
      {"no stored seed", "Mission", 1, nullptr, false, kRun},
      {"a damaged stored seed", "Mission", 1, "7x", false, kRun},
  };
  for (const Case& c : cases) {
    store->set_int("Replay", c.replay);
    if (c.stored) store->set_string("FlightSeed", c.stored);
    else store->remove("FlightSeed");
    app::CommandLine o;
    if (c.seedGiven) o.seed = 5;
    EXPECT_EQ(app::scene_seed(o, c.scene, c.seedGiven ? 5 : kRun), c.drawn) << c.name;
  }
  eng::set_key_value_store(nullptr);
}

}  // namespace
