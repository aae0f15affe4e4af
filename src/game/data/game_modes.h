#pragma once
// The game modes a flight is launched in ("GameMode"): 0 to 9 a campaign (the tables hold 0 to
// 2), survival, free flight; hangar browsing is a menu mode that never flies.
inline constexpr int kSurvivalMode = 10;
inline constexpr int kFreeFlightMode = 20;
inline constexpr int kHangarBrowsingMode = 30;
inline constexpr int kCampaignCount = 3;  // the game tables hold campaigns 0, 1 and 2

// A campaign mode (0 to 9)? Only 0 to 2 have missions.
inline bool IsCampaignMode(int gameMode) { return gameMode >= 0 && gameMode <= 9; }
