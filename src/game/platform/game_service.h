#pragma once
// The platform's game service: whether the player is signed in, achievement progress and
// leaderboard scores, and the service's own screens. Reports are fire-and-forget: the
// completion callbacks get a success flag and the game ignores it.
//
// The desktop stand-in counts as signed in and keeps what is reported in the key-value store,
// "achievement.<id>" (the progress) and "score.<id>" (the best score, as decimal text), so a
// player or a test can list them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GameService {
 public:
  using Done = std::function<void(bool success)>;
  virtual ~GameService() = default;
  virtual bool IsSignedIn() const = 0;
  virtual void ReportProgress(const std::string& id, double progress, Done done) = 0;
  virtual void ReportScore(int64_t score, const std::string& id, Done done) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
};

class DesktopGameService final : public GameService {
 public:
  bool signedIn = true;

  bool IsSignedIn() const override { return signedIn; }
  // Keeps the highest progress reported for the achievement.
  void ReportProgress(const std::string& id, double progress, Done done) override;
  // Keeps the highest score reported on the leaderboard.
  void ReportScore(int64_t score, const std::string& id, Done done) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  // What the store holds: (id, progress) and (id, score), by identifier.
  static std::vector<std::pair<std::string, double>> Achievements();
  static std::vector<std::pair<std::string, int64_t>> Scores();
};
