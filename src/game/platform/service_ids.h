#pragma once
// The game service's identifiers of our eleven achievements and four leaderboards, by number
// (index 0 is number 1). Fixed strings: a stored report is found again by them.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 11> kAchievementIds{
    "propwash.achievement.training_complete",   // 1 every training mission completed
    "propwash.achievement.campaign1_complete",  // 2 every mission of campaign 1
    "propwash.achievement.campaign2_complete",  // 3 every mission of campaign 2
    "propwash.achievement.first_kill",          // 4 an aircraft shot down
    "propwash.achievement.kills_10",            // 5 ten
    "propwash.achievement.kills_100",           // 6 a hundred
    "propwash.achievement.kills_1000",          // 7 a thousand
    "propwash.achievement.first_mission",       // 8 a mission completed
    "propwash.achievement.missions_10",         // 9 ten
    "propwash.achievement.missions_100",        // 10 a hundred
    "propwash.achievement.missions_500",        // 11 five hundred
};

inline constexpr std::array<std::string_view, 4> kLeaderboardIds{
    "propwash.leaderboard.missions_completed",  // 1
    "propwash.leaderboard.aircraft_destroyed",  // 2
    "propwash.leaderboard.survival_kills",      // 3
    "propwash.leaderboard.distance_km",         // 4
};
