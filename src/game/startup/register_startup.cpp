/*
 * Adds the start-up and publisher components to the type registry, each under a string equal to
 * its class name; a new component type needs its own line here to be registered with them.
 */
#include "game/startup/register_startup.h"

#include "game/startup/agreement_health.h"
#include "game/startup/box_ui.h"
#include "game/startup/publisher_hooks.h"
#include "game/startup/splash.h"
#include "game/startup/startup_line.h"

void register_startup_components(eng::TypeRegistry& registry) {
  registry.add<PrivacyContent>("PrivacyContent");
  registry.add<AgreementHealth>("AgreementHealth");
  registry.add<Splash>("Splash");
  registry.add<BoxUiManager>("BoxUiManager");
  registry.add<OpenBoxFormSrc>("OpenBoxFormSrc");
  registry.add<Button3>("Button3");
  registry.add<ShowAD>("ShowAD");
  registry.add<GameScene>("GameScene");
  registry.add<StartupLine>("StartupLine");
}
