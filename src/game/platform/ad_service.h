#pragma once
// The publisher's advertising and age-compliance service inside the application: interstitials,
// rewarded videos by key, the periodic offer box and its pages, the compliance panels. The game
// relies on nothing coming back except the rewarded video's message to the handler registered
// for its key and the offer box's messages ("1001": the player opened the box). Answers arrive
// on the main thread between frames: the application calls DeliverAnswers() once a frame.
//
// On the desktop there are no advertisements: the stand-in logs each call and answers as a
// service without any would, with no fill (no video plays, the offer box stays shut). Set to
// fill (PROPWASH_ADS=fill, or SetFill), it answers as if every video was watched and every
// offer box opened, so those paths can be tried.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

enum class AdPage { MoreGames, CustomerContact, PrivacyPolicy };

// The offer box's message when the player opens it.
inline constexpr char kBoxOpenedMessage[] = "1001";

class AdService {
 public:
  using KeyHandler = std::function<void(const std::string& key)>;
  using MessageHandler = std::function<void(const std::string& message)>;
  virtual ~AdService() = default;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo(const std::string& key) = 0;
  virtual void RegisterHandler(const std::string& key, KeyHandler handler) = 0;
  virtual void ShowBoxOffer() = 0;
  virtual void OpenPage(AdPage page) = 0;
  // Who hears the offer box's messages (the game's offer-box manager); an empty one: nobody.
  virtual void SetBoxListener(MessageHandler listener) = 0;
  // Age compliance: its loading panel and its log overlay.
  virtual void ShowLoadingPanel(bool on) = 0;
  virtual void ShowLogOverlay(bool on) = 0;
  // Hands over the answers that came in since the last call (main thread, between frames).
  virtual void DeliverAnswers() {}
};

class DesktopAdService final : public AdService {
 public:
  DesktopAdService();  // fill from PROPWASH_ADS ("fill" or "nofill"; no fill when unset)

  void ShowInterstitial() override;
  // With fill, the key's handler runs at the next delivery; without, nothing comes back.
  void ShowRewardedVideo(const std::string& key) override;
  void RegisterHandler(const std::string& key, KeyHandler handler) override;
  // With fill, the box listener hears "1001" at the next delivery.
  void ShowBoxOffer() override;
  void OpenPage(AdPage page) override;
  void SetBoxListener(MessageHandler listener) override;
  void ShowLoadingPanel(bool on) override;
  void ShowLogOverlay(bool on) override;
  void DeliverAnswers() override;

  void SetFill(bool fill) { fill_ = fill; }
  bool Fill() const { return fill_; }
  // Answers waiting for the next delivery.
  size_t Pending() const { return pending_.size(); }

 private:
  bool fill_ = false;
  std::map<std::string, KeyHandler> handlers_;
  MessageHandler boxListener_;
  std::deque<std::function<void()>> pending_;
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
