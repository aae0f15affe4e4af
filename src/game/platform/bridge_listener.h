#pragma once
// What a scene controller answers when the host reports on a rewarded video: the bridge hands
// the host's answers to the controller of the running scene through this, without knowing
// which controller it is.
#include <cstdint>

class BridgeListener {
 public:
  virtual void HandleReward() = 0;  // a rewarded video was watched to the end
  virtual void DialogNoFill() = 0;  // no video is available
  virtual void DialogFill() = 0;    // a video is available

 protected:
  ~BridgeListener() = default;
};

// The menu hears more: a delivered purchase and the end of a cloud operation.
class MenuBridgeListener : public BridgeListener {
 public:
  // kind 1 gold, 2 funds, 3 both (ProductKind)
  virtual void ProductSuccess(int kind, int64_t amountG, int64_t amountC) = 0;
  // the cloud buttons work again; state is a CloudStatus
  virtual void CloudButtons(int state) = 0;

 protected:
  ~MenuBridgeListener() = default;
};
