/*
 * Connects scene components to the advertising service: Button3 attaches its page to the click of
 * the button beside it, while the others act from their own enable or start callback.
 */
#include "game/startup/publisher_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/platform/ad_service.h"
#include "game/platform/platform.h"

namespace {
// Open indexes this array by page without a check, so its order and length must match the field's
// range.
constexpr AdPage kPages[] = {AdPage::MoreGames, AdPage::CustomerContact, AdPage::PrivacyPolicy};
}  // namespace

void Button3::declare_fields(eng::Fields<Button3>& f) {
  f.add("page", &Button3::page).range(0, 2).doc("0 more games, 1 customer contact, 2 privacy policy");
}

void Button3::awake() {
  if (auto* button = get_component<eng::Button>()) button->on_click.add_listener([this] { Open(); });
  else eng::log_warn("Button3 on \"{}\" has no Button beside it", game_object().name);
}

void Button3::Open() const { Platform::Ads().OpenPage(kPages[page]); }

void ShowAD::on_enable() { Tools::BlackCustomAd(); }

void GameScene::start() {
  Platform::Ads().ShowLoadingPanel(false);
  Platform::Ads().ShowLogOverlay(false);
}
