/*
 * Carries traffic both ways between the game and the installed host. Outgoing methods send named
 * messages through Platform::Host(). Incoming calls are polled by DeliverHostCalls into a queue
 * shared by the whole process, handed to the bridge that FindBridge picks, and routed by Dispatch
 * to an entry point, which changes the save record or tells a linked controller. awake keeps one
 * bridge across scene loads and raises its init, the mark FindBridge looks for.
 */
#include "game/platform/js_interface.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/data/game_data.h"
#include "game/platform/bridge_listener.h"
#include "game/platform/host_bridge.h"
#include "game/platform/platform.h"
#include "game/platform/store_products.h"

namespace {

// Calls kept while no scene has a bridge; beyond this many the oldest are dropped with a line.
constexpr size_t kMaxWaitingCalls = 256;

void Send(const char* name) { Platform::Host().Send({name, {}}); }

// dynamic_cast gives null both for a null pointer and for a controller that is not a
// BridgeListener, so callers need only the one test.
BridgeListener* Listener(const eng::Ref<eng::Behaviour>& controller) {
  return dynamic_cast<BridgeListener*>(controller.get());
}
MenuBridgeListener* MenuListener(const eng::Ref<eng::Behaviour>& controller) {
  return dynamic_cast<MenuBridgeListener*>(controller.get());
}

// Held outside any bridge or scene, so calls polled while one scene runs can still be delivered in
// the next.
std::deque<HostCall>& WaitingCalls() {
  static std::deque<HostCall> calls;
  return calls;
}

}  // namespace

void JSInterface::jsShowInterstitial() {
  // isAds is cleared by jsProductReceived, so interstitials stop with the first credited purchase;
  // rewarded videos and banners do not look at it.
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

// The three advertisement answers go to the menu when it is linked, else to the mission.
void JSInterface::jsHandleReward() {
  // A linked menu settles the choice: if it is not a BridgeListener the answer is dropped, not
  // passed on to the mission.
  if (BridgeListener* l = menuControl ? Listener(menuControl) : Listener(gameControl)) l->HandleReward();
}

void JSInterface::jsHandleNoFill() {
  if (BridgeListener* l = menuControl ? Listener(menuControl) : Listener(gameControl)) l->DialogNoFill();
}

void JSInterface::jsHandleFill() {
  if (BridgeListener* l = menuControl ? Listener(menuControl) : Listener(gameControl)) l->DialogFill();
}

bool JSInterface::jsCloudToLocal(std::span<const uint8_t> data) {
  if (GameData::BytesToGameSave(data)) return true;
  eng::log_warn("host: a cloud block of {} bytes is not a save record; the record is kept as it was", data.size());
  return false;
}

void JSInterface::jsCloudButtons(int state) {
  // Only a menu takes cloud results; without one the status is dropped silently.
  if (MenuBridgeListener* menu = MenuListener(menuControl)) menu->CloudButtons(state);
}

void JSInterface::jsProductReceived(int product_i) {
  GAMESAVE& save = GameData::gameSave;
  // An unknown number credits nothing and leaves the advertisement flag as it was: a bad
  // report must not bring advertisements back to a player who has bought something.
  if (!CreditProduct(save, product_i, /*totals=*/true)) {
    eng::log_warn("Invalid Product. (product number {} from the host; nothing credited)", product_i);
    return;
  }
  save.isAds = false;
  // Saved before the menu is told and whether or not there is one, since a delivery can arrive
  // during a mission.
  GameData::SaveGame();
  // Dereferenced without a test, which relies on CreditProduct accepting only numbers that
  // FindProduct knows; keep the two in step.
  const Product p = *FindProduct(product_i);
  if (MenuBridgeListener* menu = MenuListener(menuControl)) menu->ProductSuccess(p.kind, p.gold, p.funds);
}

void JSInterface::Dispatch(const HostCall& call) {
  // get_if gives null when the variant holds another kind, so a call whose argument does not fit
  // its name falls through to the warning instead of reaching an entry point.
  const int* number = std::get_if<int>(&call.argument);
  const HostBytes* bytes = std::get_if<HostBytes>(&call.argument);
  if (call.name == HostCallName::HandleReward) jsHandleReward();
  else if (call.name == HostCallName::HandleNoFill) jsHandleNoFill();
  else if (call.name == HostCallName::HandleFill) jsHandleFill();
  else if (call.name == HostCallName::CloudToLocal && bytes) jsCloudToLocal(*bytes);
  else if (call.name == HostCallName::CloudButtons && number) jsCloudButtons(*number);
  else if (call.name == HostCallName::ProductReceived && number) jsProductReceived(*number);
  else eng::log_warn("host: the call \"{}\" with that argument has no entry point; ignored", call.name);
}

void JSInterface::awake() {
  scene().dont_destroy_on_load(game_object());
  for (JSInterface* other : scene().find_objects_of_type<JSInterface>(true)) {
    // A bridge already marked for destruction does not count; otherwise a dying duplicate could
    // make the remaining one destroy itself too.
    if (other != this && !other->game_object().destroy_pending()) {
      scene().destroy(&game_object());
      return;
    }
  }
  // Reached only when no other live bridge was found: init goes from 0 to 1. A duplicate returns
  // above with its init unchanged.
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
    // Remembers the first live bridge as a fallback, for instance one whose awake has not run yet.
    if (!any) any = bridge;
  }
  return any;
}

void DeliverHostCalls(const eng::Scene& scene) {
  std::deque<HostCall>& waiting = WaitingCalls();
  for (HostCall& call : Platform::Host().Poll()) {
    // Tested before each push, so the queue never passes the limit and == is enough: with 256
    // calls waiting, the next one pushes out the first.
    if (waiting.size() == kMaxWaitingCalls) {
      eng::log_warn("host: {} calls wait for a bridge; the oldest (\"{}\") is dropped", kMaxWaitingCalls,
                    waiting.front().name);
      waiting.pop_front();
    }
    waiting.push_back(std::move(call));
  }
  if (waiting.empty()) return;
  JSInterface* bridge = FindBridge(scene);
  // The queue is left as it is, and the next frame tries again.
  if (!bridge) return;
  // A call may load a scene or send more; take the batch first.
  std::deque<HostCall> now;
  now.swap(waiting);
  // The same bridge pointer serves the whole batch, even if a call loads a scene; this holds
  // because awake exempts the bridge from destruction on load.
  for (const HostCall& call : now) bridge->Dispatch(call);
}
