#pragma once
// The host application around the game: it shows advertisements, delivers purchases and keeps
// cloud saves. The game reaches it only through named messages ("csShowInterstitial",
// "csShowBanner", ...), sent by the bridge object JSInterface; the host answers through the
// bridge's entry points. On the desktop there is no host: the stand-in logs every message.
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

struct HostMessage {
  std::string name;
  // none, a double (play time), a float (progress) or the cloud byte block
  std::variant<std::monostate, double, float, std::vector<uint8_t>> argument;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual void Send(const HostMessage& message) = 0;
};

// The desktop's stand-in: logs each message (a byte block by its size only).
class DesktopHostBridge final : public HostBridge {
 public:
  void Send(const HostMessage& message) override;
};
