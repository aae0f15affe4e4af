#include "game/platform/js_interface.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/data/game_data.h"
#include "game/platform/bridge_listener.h"
#include "game/platform/host_bridge.h"
#include "game/platform/platform.h"

namespace {
void Send(const char* name) { Platform::Host().Send({name, {}}); }

BridgeListener* Listener(const eng::Ref<eng::Behaviour>& controller) {
  return dynamic_cast<BridgeListener*>(controller.get());
}
}  // namespace

void JSInterface::jsShowInterstitial() {
  if (GameData::gameSave.isAds) Send(HostMessageName::ShowInterstitial);
}
void JSInterface::jsShowReward() { Send(HostMessageName::ShowReward); }
void JSInterface::jsShowBanner() { Send(HostMessageName::ShowBanner); }
void JSInterface::jsHideBanner() { Send(HostMessageName::HideBanner); }
void JSInterface::jsLoadGame() { Send(HostMessageName::LoadGame); }
void JSInterface::jsCloudSaveUI() { Send(HostMessageName::CloudSaveUI); }

void JSInterface::jsSaveGame() {
  Platform::Host().Send({HostMessageName::SetTime, GameData::gameSave.totalPlayTime});
  Platform::Host().Send({HostMessageName::SetProgress, GameData::gameSave.totalPercent});
  Platform::Host().Send({HostMessageName::SaveGame, GameData::GameSaveToBytes()});
}

// The menu's answers come with the menu; while it is not linked, the mission takes them.
void JSInterface::jsHandleReward() {
  if (menuControl) return;
  if (BridgeListener* gc = Listener(gameControl)) gc->HandleReward();
}

void JSInterface::jsHandleNoFill() {
  if (menuControl) return;
  if (BridgeListener* gc = Listener(gameControl)) gc->DialogNoFill();
}

void JSInterface::jsHandleFill() {
  if (menuControl) return;
  if (BridgeListener* gc = Listener(gameControl)) gc->DialogFill();
}

void JSInterface::jsCloudToLocal(std::span<const uint8_t> data) { GameData::BytesToGameSave(data); }

void JSInterface::awake() {
  scene().dont_destroy_on_load(game_object());
  for (JSInterface* other : scene().find_objects_of_type<JSInterface>(true)) {
    if (other != this && !other->game_object().destroy_pending()) {
      scene().destroy(&game_object());
      return;
    }
  }
  init += 1;
}

void JSInterface::declare_fields(eng::Fields<JSInterface>& f) {
  f.add("menuControl", &JSInterface::menuControl);
  f.add("gameControl", &JSInterface::gameControl);
  f.add("init", &JSInterface::init);
  f.add("sname", &JSInterface::sname);
}

JSInterface* FindBridge(const eng::Scene& scene) {
  JSInterface* any = nullptr;
  for (JSInterface* bridge : scene.find_objects_of_type<JSInterface>(true)) {
    if (bridge->game_object().destroy_pending()) continue;
    if (bridge->init == 1) return bridge;
    if (!any) any = bridge;
  }
  return any;
}
