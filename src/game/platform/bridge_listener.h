#pragma once
// What a scene controller answers when the host reports on a rewarded video: the bridge hands
// the host's answers to the controller of the running scene through this, without knowing
// which controller it is.
class BridgeListener {
 public:
  virtual void HandleReward() = 0;  // a rewarded video was watched to the end
  virtual void DialogNoFill() = 0;  // no video is available
  virtual void DialogFill() = 0;    // a video is available

 protected:
  ~BridgeListener() = default;
};
