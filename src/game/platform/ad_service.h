#pragma once
// The publisher's advertising service inside the application: interstitials, rewarded videos
// by key, the periodic offer box and its pages. The game relies on nothing coming back except
// the rewarded video's message to the handler registered for its key. On the desktop there
// are no advertisements: the stand-in logs each call.
#include <functional>
#include <map>
#include <string>

enum class AdPage { MoreGames, CustomerContact, PrivacyPolicy };

class AdService {
 public:
  using KeyHandler = std::function<void(const std::string& key)>;
  virtual ~AdService() = default;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo(const std::string& key) = 0;
  virtual void RegisterHandler(const std::string& key, KeyHandler handler) = 0;
  virtual void ShowBoxOffer() = 0;
  virtual void OpenPage(AdPage page) = 0;
};

class DesktopAdService final : public AdService {
 public:
  void ShowInterstitial() override;
  // No video is shown, so the key's handler never runs.
  void ShowRewardedVideo(const std::string& key) override;
  void RegisterHandler(const std::string& key, KeyHandler handler) override;
  void ShowBoxOffer() override;
  void OpenPage(AdPage page) override;

 private:
  std::map<std::string, KeyHandler> handlers_;
};

// The interstitial requests the menus and the mission controller make.
struct Tools {
  // Asks for an interstitial and writes a log line.
  static void BlackCustomAd();
  // Asks for an interstitial.
  static void WhiteCustomAd();
  // origin with every occurrence of clear removed.
  static std::string T_Replace(const std::string& origin, const std::string& clear);
};
