// The achievement and leaderboard reports, made from the save record's statistics each time
// the player leaves a flight. Reports repeat at every call; the service keeps the best.
#include <cmath>
#include <string>

#include "game/data/game_data.h"
#include "game/mission/game_control.h"
#include "game/platform/game_service.h"
#include "game/platform/platform.h"
#include "game/platform/service_ids.h"

namespace {

// Achievement numbers count from 1 and the id table from 0, so 0 must not be passed. The outcome
// is ignored, since the next call reports again.
void Achieve(GameService& games, size_t number) {
  games.ReportProgress(std::string(kAchievementIds[number - 1]), 100.0, [](bool) {});
}

void Score(GameService& games, size_t number, int64_t score) {
  games.ReportScore(score, std::string(kLeaderboardIds[number - 1]), [](bool) {});
}

// Only state 1 counts as completed. A campaign with an empty state list passes as completed.
bool AllCompleted(const CAMPAIGNSAVE& campaign) {
  for (int state : campaign.missionState)
    if (state != 1) return false;
  return true;
}

}  // namespace

// Replays report nothing, nor does a player who is not signed in.
void GameControl::AchievementLeaderboard() {
  GameService& games = Platform::Games();
  if (launch.isReplay || !games.IsSignedIn()) return;
  const GAMESAVE& s = GameData::gameSave;
  // Campaigns 0 to 2 map to achievements 1 to 3; a record with fewer campaigns ends the loop
  // early.
  for (size_t c = 0; c < 3 && c < s.campaignSave.size(); ++c)
    if (AllCompleted(s.campaignSave[c])) Achieve(games, c + 1);
  // The thresholds are cumulative, so 120 plane kills report achievements 4, 5 and 6 together.
  const struct {
    size_t number;
    bool holds;
  } reached[] = {
      {4, s.planeKills > 0},          {5, s.planeKills > 9},         {6, s.planeKills >= 100},
      {7, s.planeKills >= 1000},      {8, s.missionCompletes > 0},   {9, s.missionCompletes > 9},
      {10, s.missionCompletes >= 100}, {11, s.missionCompletes >= 500},
  };
  for (const auto& r : reached)
    if (r.holds) Achieve(games, r.number);
  Score(games, 1, s.missionCompletes);
  Score(games, 2, s.planeKills);
  Score(games, 3, s.maxSurvivalKills);
  // The score is a whole number, so the fraction is dropped: 1234.9 is reported as 1234.
  Score(games, 4, static_cast<int64_t>(std::trunc(s.totalDistance)));
}
