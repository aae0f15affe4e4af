// The desktop's stand-ins for the advertising service and the game service: each call is logged, and the game service keeps its reports in the store.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "engine/storage/paths.h"
#include "game/platform/ad_service.h"
#include "game/platform/game_service.h"
#include "game/platform/platform.h"

namespace {

// These prefixes keep the two kinds of report apart in the shared store, and the lists below find
// their entries by them. Changing one would orphan the reports already stored under it.
constexpr std::string_view kAchievementPrefix = "achievement.";
constexpr std::string_view kScorePrefix = "score.";

const char* PageName(AdPage page) {
  switch (page) {
    case AdPage::MoreGames: return "more games";
    case AdPage::CustomerContact: return "customer contact";
    case AdPage::PrivacyPolicy: return "privacy policy";
  }
  return "?";
}

// Succeeds when the whole text is one number that fits: empty text, "12a" and an overflow fail.
// After "12a" out already holds 12, so use it just when the result is true.
bool ParseScore(const std::string& text, int64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// An empty value is treated like an unset one. Other unknown words are logged and also leave fill
// off.
DesktopAdService::DesktopAdService() {
  if (auto mode = eng::process_env("PROPWASH_ADS")) {
    if (*mode == "fill") fill_ = true;
    else if (*mode != "nofill" && !mode->empty())
      eng::log_warn("PROPWASH_ADS is '{}'; it is \"fill\" or \"nofill\": no fill", *mode);
  }
}

void DesktopAdService::ShowInterstitial() { eng::log_info("ads: interstitial requested{}", fill_ ? "" : "; no fill"); }

void DesktopAdService::ShowRewardedVideo(const std::string& key) {
  if (!fill_) {
    eng::log_info("ads: rewarded video \"{}\" requested; no fill", key);
    return;
  }
  eng::log_info("ads: rewarded video \"{}\" requested; watched", key);
  // The handler is looked up at delivery, not now, so one registered after the request is still
  // found and a replaced one is not called.
  pending_.push_back([this, key] {
    auto it = handlers_.find(key);
    if (it != handlers_.end() && it->second) it->second(key);
    else eng::log_info("ads: no handler for \"{}\"", key);
  });
}

void DesktopAdService::RegisterHandler(const std::string& key, KeyHandler handler) {
  eng::log_info("ads: handler registered for \"{}\"", key);
  // A second registration for the same key replaces the first.
  handlers_[key] = std::move(handler);
}

void DesktopAdService::ShowBoxOffer() {
  eng::log_info("ads: box offer requested{}", fill_ ? "; the box is opened" : "; no fill");
  if (!fill_) return;
  // The listener is read at delivery, so the one set by then hears the message; with none set the
  // answer is dropped.
  pending_.push_back([this] {
    if (boxListener_) boxListener_(kBoxOpenedMessage);
  });
}

void DesktopAdService::OpenPage(AdPage page) { eng::log_info("ads: {} page requested", PageName(page)); }

void DesktopAdService::SetBoxListener(MessageHandler listener) { boxListener_ = std::move(listener); }

void DesktopAdService::ShowLoadingPanel(bool on) { eng::log_info("ads: loading panel {}", on ? "shown" : "hidden"); }

void DesktopAdService::ShowLogOverlay(bool on) { eng::log_info("ads: log overlay {}", on ? "on" : "off"); }

void DesktopAdService::DeliverAnswers() {
  // An answer may ask for more (a handler that shows another video): those wait for the next call.
  std::deque<std::function<void()>> now;
  // The swap empties pending_ before the first answer runs, so answers can append to it without
  // disturbing the loop, which goes through them in request order.
  now.swap(pending_);
  for (auto& answer : now) answer();
}

void Tools::BlackCustomAd() {
  eng::log_info("BlackCustomAd");
  Platform::Ads().ShowInterstitial();
}

void Tools::WhiteCustomAd() { Platform::Ads().ShowInterstitial(); }

// Scans once from left to right and does not look again at what it has built: removing "ab" from
// "aabb" leaves "ab", although the remaining letters now form a match.
std::string Tools::T_Replace(const std::string& origin, const std::string& clear) {
  // An empty pattern would match at each position without moving forward, and the loop would not
  // end.
  if (clear.empty()) return origin;
  std::string out;
  out.reserve(origin.size());
  for (size_t at = 0; at < origin.size();) {
    if (origin.compare(at, clear.size(), clear) == 0) {
      at += clear.size();
    } else {
      out += origin[at];
      at += 1;
    }
  }
  return out;
}

// Keeps the highest progress reported for each id. The fallback of -1 lets a first report of 0 be
// stored. A report that is not higher writes nothing and still counts as a success, so done hears
// false just when a write failed. The callback runs before this returns and may be empty.
void DesktopGameService::ReportProgress(const std::string& id, double progress, Done done) {
  eng::log_info("game service: achievement \"{}\" progress {}", id, progress);
  eng::KeyValueStore& store = eng::key_value_store();
  const std::string key = std::string(kAchievementPrefix) + id;
  const float kept = store.get_float(key, -1.0f);
  bool ok = true;
  if (static_cast<double>(kept) < progress) ok = store.set_float(key, static_cast<float>(progress));
  if (done) done(ok);
}

// Keeps the best score as decimal text. With 500 stored, a report of 300 leaves it and done hears
// true.
void DesktopGameService::ReportScore(int64_t score, const std::string& id, Done done) {
  eng::log_info("game service: score {} on \"{}\"", score, id);
  eng::KeyValueStore& store = eng::key_value_store();
  const std::string key = std::string(kScorePrefix) + id;
  int64_t kept = 0;
  bool ok = true;
  // Absent or unreadable text is replaced by whatever score comes in, even a negative one; kept is
  // compared only after it was parsed.
  if (!ParseScore(store.get_string(key), kept) || kept < score) ok = store.set_string(key, std::to_string(score));
  if (done) done(ok);
}

void DesktopGameService::ShowAchievementsUI() { eng::log_info("game service: achievements screen requested"); }

void DesktopGameService::ShowLeaderboardUI() { eng::log_info("game service: leaderboards screen requested"); }

// Recovers the ids by cutting the prefix off the matching store keys, so the list follows the
// order in which the store gives them.
std::vector<std::pair<std::string, double>> DesktopGameService::Achievements() {
  std::vector<std::pair<std::string, double>> out;
  const eng::KeyValueStore& store = eng::key_value_store();
  for (const std::string& key : store.keys())
    if (key.starts_with(kAchievementPrefix))
      out.emplace_back(key.substr(kAchievementPrefix.size()), store.get_float(key));
  return out;
}

// Works like Achievements, but leaves out entries whose text is not a whole number, the same ones
// ReportScore would overwrite.
std::vector<std::pair<std::string, int64_t>> DesktopGameService::Scores() {
  std::vector<std::pair<std::string, int64_t>> out;
  const eng::KeyValueStore& store = eng::key_value_store();
  for (const std::string& key : store.keys()) {
    int64_t score = 0;
    if (key.starts_with(kScorePrefix) && ParseScore(store.get_string(key), score))
      out.emplace_back(key.substr(kScorePrefix.size()), score);
  }
  return out;
}
