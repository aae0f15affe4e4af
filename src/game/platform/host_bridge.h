#pragma once
// The host application around the game: it shows advertisements, delivers purchases and keeps
// cloud saves. The game reaches it only through named messages ("csShowInterstitial",
// "csShowBanner", ...), sent by the bridge object JSInterface; the host answers by calling the
// bridge's entry points ("jsHandleReward", "jsProductReceived", ...). Which host answers is
// installed by the application: the desktop's built-in host (desktop_host.h) or a host process
// on a Unix-domain socket (socket_host.h).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace HostMessageName {
inline constexpr char ShowInterstitial[] = "csShowInterstitial";
inline constexpr char ShowReward[] = "csShowReward";
inline constexpr char ShowBanner[] = "csShowBanner";
inline constexpr char HideBanner[] = "csHideBanner";
inline constexpr char SetTime[] = "csSetTime";
inline constexpr char SetProgress[] = "csSetProgress";
inline constexpr char SaveGame[] = "csSaveGame";
inline constexpr char LoadGame[] = "csLoadGame";
inline constexpr char CloudSaveUI[] = "csCloudSaveUI";
}  // namespace HostMessageName

// The bridge's entry points, as the host names them.
namespace HostCallName {
inline constexpr char HandleReward[] = "jsHandleReward";
inline constexpr char HandleNoFill[] = "jsHandleNoFill";
inline constexpr char HandleFill[] = "jsHandleFill";
inline constexpr char CloudToLocal[] = "jsCloudToLocal";
inline constexpr char CloudButtons[] = "jsCloudButtons";
inline constexpr char ProductReceived[] = "jsProductReceived";
}  // namespace HostCallName

// The status a cloud operation ends with (jsCloudButtons), as the host sends it.
namespace CloudStatus {
inline constexpr int Saved = 1;
inline constexpr int Loaded = 2;
inline constexpr int NothingStored = 3;
inline constexpr int Failed = 4;
}  // namespace CloudStatus

using HostBytes = std::vector<uint8_t>;

struct HostMessage {
  std::string name;
  // none, a double (play time), a float (progress) or the cloud byte block
  std::variant<std::monostate, double, float, HostBytes> argument;
};

struct HostCall {
  std::string name;
  // none, an int (product number, cloud status) or the cloud byte block
  std::variant<std::monostate, int, HostBytes> argument;
  bool operator==(const HostCall&) const = default;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual void Send(const HostMessage& message) = 0;
  // The host's calls that arrived since the last poll, oldest first. Polled once a frame on the
  // main thread, so the answers reach the game between frames.
  virtual std::vector<HostCall> Poll() { return {}; }
  // The player pressed a product's buy button. How a purchase is made is the host's own
  // business; the game only receives the delivery (jsProductReceived).
  virtual void BuyProduct(int /*product_i*/) {}
};
