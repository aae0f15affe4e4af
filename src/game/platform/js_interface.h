#pragma once
// JSInterface: the bridge object to the host application. It survives scene loads (exactly
// one lives: a duplicate destroys itself), is linked to the controller of the running scene,
// sends the host's named messages and receives the host's answers, which it passes to the
// linked controller (the menu first) as a BridgeListener.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

struct HostCall;

class JSInterface : public eng::Behaviour {
 public:
  eng::Ref<eng::Behaviour> menuControl;  // the menu controller while the menu runs
  eng::Ref<eng::Behaviour> gameControl;  // the mission controller while a mission runs
  int init = 0;                          // 1 on the bridge that survives
  std::string sname;                     // not used

  // Messages to the host.
  void jsShowInterstitial();  // only while the save record's isAds is set
  void jsShowReward();
  void jsShowBanner();
  void jsHideBanner();
  void jsSaveGame();          // play time, progress, then the cloud block
  void jsLoadGame();
  void jsCloudSaveUI();

  // Entry points the host calls.
  void jsHandleReward();  // a rewarded video was watched
  void jsHandleNoFill();  // no video is available
  void jsHandleFill();    // a video is available
  // Replaces the record with a cloud block; false (and the record kept) when it is not one.
  bool jsCloudToLocal(std::span<const uint8_t> data);
  void jsCloudButtons(int state);       // a cloud operation ended (CloudStatus)
  void jsProductReceived(int product_i);  // a purchase was delivered

  // One call of the host, checked by the host channel, to its entry point.
  void Dispatch(const HostCall& call);

  void awake() override;
  static void declare_fields(eng::Fields<JSInterface>& f);
};

// The bridge the running scene links to: the one with init 1, else any; null when none.
JSInterface* FindBridge(const eng::Scene& scene);

// Hands the installed host's calls to the scene's bridge, oldest first; once a frame, between
// frames. Calls that come while the scene has no bridge wait for one (a purchase is not lost).
void DeliverHostCalls(const eng::Scene& scene);
