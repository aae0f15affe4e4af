#pragma once
// The built-in desktop host, installed when no host process is given (--host-socket): it
// answers as a store and an advertising network would, so every path of the bridge can be
// played on the desktop.
//  - a rewarded video ("csShowReward") is watched after kRewardDelayFrames frames
//    (jsHandleReward); with no fill (PROPWASH_ADS=nofill, or SetFill(false)) the answer is
//    jsHandleNoFill at once;
//  - a product's buy button delivers the product at the next frame (jsProductReceived);
//  - the cloud save is kept in the data folder's "cloud_save.dat": "csSaveGame" writes it
//    (jsCloudButtons 1, or 4 when it cannot be written), "csLoadGame" reads it back
//    (jsCloudToLocal, then jsCloudButtons 2; 3 when there is none);
//  - banners, interstitials and the saved-games screen are logged.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/platform/host_bridge.h"

inline constexpr char kCloudSaveFileName[] = "cloud_save.dat";

class DesktopHost final : public HostBridge {
 public:
  // About 1.5 s at 60 frames a second: a video's length, short enough to try.
  static constexpr int kRewardDelayFrames = 90;

  DesktopHost();  // fill unless PROPWASH_ADS is "nofill"

  void Send(const HostMessage& message) override;
  std::vector<HostCall> Poll() override;  // one frame passes
  void BuyProduct(int product_i) override;

  void SetFill(bool fill) { fill_ = fill; }
  // Where the cloud save is kept; empty (no data folder): nothing is kept, saves fail.
  void SetCloudFolder(std::filesystem::path folder) {
    cloudFolder_ = std::move(folder);
    folderSet_ = true;
  }
  std::filesystem::path CloudFile() const;

 private:
  struct Pending {
    int64_t dueFrame;
    HostCall call;
  };
  void Queue(HostCall call, int delayFrames = 0);
  void SaveCloud(const HostBytes& bytes);
  void LoadCloud();

  bool fill_ = true;
  std::filesystem::path cloudFolder_;
  bool folderSet_ = false;
  int64_t frame_ = 0;
  std::vector<Pending> pending_;
};
