#include "game/platform/platform.h"

#include "engine/core/log.h"
#include "game/platform/ad_service.h"
#include "game/platform/game_service.h"
#include "game/platform/desktop_host.h"

namespace {

struct Installed {
  DesktopHost desktopHost;
  DesktopAdService desktopAds;
  DesktopGameService desktopGames;
  HostBridge* host = nullptr;
  AdService* ads = nullptr;
  GameService* games = nullptr;
  AppShell shell;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Installed& installed() {
  static Installed state;
  return state;
}

}  // namespace

namespace Platform {

HostBridge& Host() { return installed().host ? *installed().host : installed().desktopHost; }
AdService& Ads() { return installed().ads ? *installed().ads : installed().desktopAds; }
GameService& Games() { return installed().games ? *installed().games : installed().desktopGames; }
AppShell& Shell() { return installed().shell; }
DesktopHost& BuiltInHost() { return installed().desktopHost; }

void InstallHost(HostBridge* host) { installed().host = host; }
void InstallAds(AdService* ads) { installed().ads = ads; }
void InstallGames(GameService* games) { installed().games = games; }

void OpenAddress(const std::string& address) { eng::log_info("open address {}", address); }

void RequestQuit() {
  if (Shell().requestQuit) Shell().requestQuit();
  else eng::log_info("quit requested; no application shell is installed to end the run");
}

}  // namespace Platform
