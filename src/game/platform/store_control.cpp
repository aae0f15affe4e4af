/*
 * Takes deliveries and watched videos and writes their credits straight into the saved game,
 * saving after each one. StoreControl looks up its menu controller through the bridge when it
 * starts; a delivery does not depend on that lookup. Store binds each of its two keys to a static
 * credit function, and its buttons then ask for a video by the same key.
 */
#include "game/platform/store_control.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/data/game_data.h"
#include "game/platform/ad_service.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/platform/store_products.h"

// A duplicate already waiting to be destroyed does not count, so it cannot make the remaining
// instance remove itself too.
void StoreControl::awake() {
  scene().dont_destroy_on_load(game_object());
  for (StoreControl* other : scene().find_objects_of_type<StoreControl>(true)) {
    if (other != this && !other->game_object().destroy_pending()) {
      scene().destroy(&game_object());
      return;
    }
  }
}

// With no bridge, or one not yet linked to a menu, both fields keep their values, so a later call
// can still succeed.
void StoreControl::InitStore() {
  // The menu controller is the one the bridge is linked to while the menu runs.
  if (JSInterface* bridge = FindBridge(scene()); bridge && bridge->menuControl) {
    menuCtrl = bridge->menuControl;
    isInitialized = true;
  }
}

void StoreControl::ProductReceived(int product_i) {
  if (!CreditProduct(GameData::gameSave, product_i, /*totals=*/false))
    eng::log_warn("Invalid Product. (product number {}; nothing credited)", product_i);
  GameData::SaveGame();
}

void StoreControl::declare_fields(eng::Fields<StoreControl>& f) {
  f.add("menuCtrl", &StoreControl::menuCtrl);
  f.add("isInitialized", &StoreControl::isInitialized);
}

void Store::start() {
  Platform::Ads().RegisterHandler(key_AddFunds, [](const std::string&) { ShowReward_AddFunds(); });
  Platform::Ads().RegisterHandler(key_AddDiamonds, [](const std::string&) { ShowReward_AddDiamonds(); });
}

void Store::AddFunds() { Platform::Ads().ShowRewardedVideo(key_AddFunds); }
void Store::AddDiamonds() { Platform::Ads().ShowRewardedVideo(key_AddDiamonds); }

void Store::ShowReward_AddFunds() {
  GameData::gameSave.funds += kVideoFunds;
  GameData::SaveGame();
}

void Store::ShowReward_AddDiamonds() {
  GameData::gameSave.diamonds += kVideoGold;
  GameData::SaveGame();
}
