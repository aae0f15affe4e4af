#pragma once
// The menu's screens by their number (`menuID`, also the stored "MenuID"), the game modes the
// menu chooses between, and the title line each screen shows in the header.
namespace MenuScreen {
inline constexpr int Store = -1;
inline constexpr int Main = 0;
inline constexpr int Campaigns = 1;          // the campaign list
inline constexpr int SurvivalScenes = 2;     // the scene choice for survival
inline constexpr int FreeFlightScenes = 3;   // the scene choice for free flight
inline constexpr int Hangar = 4;             // browsing the hangar from the main screen
inline constexpr int Settings = 5;
inline constexpr int Credits = 6;
inline constexpr int Statistics = 7;
inline constexpr int Missions = 10;          // the mission list of the current campaign
inline constexpr int MissionHangar = 11;
inline constexpr int MissionUpgrades = 12;
inline constexpr int SurvivalHangar = 21;
inline constexpr int SurvivalUpgrades = 22;
inline constexpr int FreeFlightHangar = 31;
inline constexpr int FreeFlightUpgrades = 32;
inline constexpr int HangarUpgrades = 42;
}  // namespace MenuScreen

// Game modes as the menu sets them (`gameMode`); 0 to 2 are the campaigns.
namespace MenuMode {
inline constexpr int Training = 0;
inline constexpr int Survival = 10;
inline constexpr int FreeFlight = 20;
inline constexpr int HangarBrowsing = 30;  // never launched
}  // namespace MenuMode

// The header's title for a screen: a MenuLine, or -1 for none (the main screen, and numbers
// that are no screen). The mission list's title names the campaign of gameMode.
int ScreenTitleLine(int menuID, int gameMode);
