#pragma once
// Line numbers of the dynamic text resources: the mission scene's (GameText.tarrDynamic) and
// the menu's (MenuText.tarrDynamic). Code that composes a message names its line here, and
// every language's resource must hold each of these lines.
//
// Composed lines are marked with what the composition needs: a Prefix comes before a number
// or name and so ends with a space or a line break in languages that use spaces; a Suffix
// follows one and so starts with one (or with punctuation); Tokens lines hold placeholders
// that are replaced by numbers.
#include <array>
#include <string_view>

namespace MissionLine {
enum : int {
  FailDestroyed = 0,    // the player's aircraft is destroyed
  FailTimeUp = 1,       // the flight's or the objective's time limit ran out
  FailCeiling = 2,      // the altitude ceiling was exceeded
  FailCritical = 3,     // a critical target or too many protected units were lost
  WaveBefore = 4,       // Prefix: before the wave number
  WaveAfter = 5,        // Suffix: after it, the wave announcement
  WaveCount4 = 6,       // Suffix: after the wave number, count-down four
  WaveCount3 = 7,       // ... three
  WaveCount2 = 8,       // ... two
  WaveCount1 = 9,       // ... one
  FuelTitle = 10,       // dialog title: not enough fuel to retry
  FuelCostBefore = 11,  // Prefix: before the fuel cost
  FuelCostAfter = 12,   // Suffix: after the fuel cost
  FuelAdded = 13,       // Suffix: appended after FuelCostAfter once a video was watched
  FuelFull = 14,        // the tank is full
  NoVideo = 15,         // no video is available
  LabelTimeLeft = 16,   // info label: time limit
  LabelWave = 17,       // info label: survival wave
  LabelKills = 18,      // info label: survival kills
  LabelFlightTime = 19, // info label: free flight time
  LabelDistance = 20,   // info label: distance to the marker
  LabelCeiling = 21,    // info label: altitude ceiling
  LabelEnemies = 22,    // info label: enemies left
  LabelFriendlies = 23, // info label: friendlies alive
  ObjWaypoint = 24,     // objective label, waypoint
  ObjDestroy = 25,      // objective label, destroy
  ObjProtect = 26,      // objective label, protect
  ObjBoss = 27,         // objective label, boss
  ObjStandBy = 28,      // objective label, cinematic, dialogue, timed message, orders, placement
  ObjSurvival = 29,     // objective label, survival waves
  ObjHold = 30,         // objective label, hold
  ObjLanding = 31,      // objective label, landing
  ObjAccomplished = 32, // objective label, mission accomplished
  GoldTitle = 33,       // dialog title: not enough gold
  GoldText = 34,        // dialog text: not enough gold
  FailLeftArea = 35,    // the player left the mission area
  SaveFailed = 36,      // the end panels: the progress could not be stored yet
  ReplayNotSaved = 37,  // the end panels: the replay button could not write the replay
  Count = 38
};
}  // namespace MissionLine

namespace MenuLine {
enum : int {
  TitleCampaigns = 0,
  TitleSurvival = 1,
  TitleFreeFlight = 2,
  TitleHangar = 3,
  TitleSettings = 4,
  TitleStatistics = 5,
  TitleCredits = 6,
  TitleCampaign0 = 7,
  TitleCampaign1 = 8,
  TitleCampaign2 = 9,
  TitleUpgrades = 10,
  TitleStore = 11,
  PercentAfter = 12,     // Suffix: after a campaign's completion percentage
  MissionBefore = 13,    // Prefix: before the mission number
  CostBefore = 14,       // Prefix: before the mission's fuel cost
  PVBefore = 15,         // Prefix: before the required performance value
  DeliveryBefore = 16,   // Prefix: before a delivery's remaining time
  UpgradeReady = 17,     // a figure that can be upgraded now
  UpgradingBefore = 18,  // Prefix: before an upgrade's remaining time
  FuelFull = 19,         // the tank is full
  VideoFuelFull = 20,    // a video was watched and the tank is now full
  VideoFuelAdded = 21,   // a video was watched and one unit was added
  NoVideo = 22,          // no video is available
  RewardTitle = 23,      // campaign milestone reward
  RewardPercentAfter = 24,  // Suffix: after the milestone percentage
  SceneUnlockedTitle = 25,
  RateTitle = 26,
  RateText = 27,
  GoldTitle = 28,        // not enough gold
  GoldText = 29,
  PVTitle = 30,          // plane below the mission's performance value
  PVText = 31,
  FuelTitle = 32,        // the fuel dialog
  FuelCostBefore = 33,   // Prefix: before the launch's fuel cost
  FuelCostAfter = 34,    // Suffix: after it
  BuyTitle = 35,         // confirm a plane purchase
  BuyText = 36,
  FundsTitle = 37,       // not enough funds
  FundsText = 38,
  PurchaseTitle = 41,    // a store purchase was delivered
  PurchaseGold = 43,     // Tokens "GG"
  PurchaseFunds = 44,    // Tokens "CC"
  PurchasePack = 45,     // Tokens "GG" and "CC"
  QuitTitle = 48,
  QuitText = 49,
  CloudBusy = 50,        // a cloud save or load is under way
  MissionLocked = 51,    // description of a locked mission
  CloudFailed = 52,      // cloud status 4
  CloudSaved = 53,       // cloud status 1
  CloudLoaded = 54,      // cloud status 2
  CloudNoSave = 55,      // cloud status 3
  Count = 56             // lines 39, 40, 42, 46 and 47 are spare
};
}  // namespace MenuLine

// Placeholders of the store's purchase lines.
inline constexpr std::string_view kGoldToken = "GG";
inline constexpr std::string_view kFundsToken = "CC";

enum class LineShape { Prefix, Suffix, Tokens };

struct ComposedLine {
  int line;
  LineShape shape;
  std::array<std::string_view, 2> tokens;  // for Tokens; empty entries are unused
};

inline constexpr ComposedLine kComposedMissionLines[] = {
    {MissionLine::WaveBefore, LineShape::Prefix, {}},
    {MissionLine::WaveAfter, LineShape::Suffix, {}},
    {MissionLine::WaveCount4, LineShape::Suffix, {}},
    {MissionLine::WaveCount3, LineShape::Suffix, {}},
    {MissionLine::WaveCount2, LineShape::Suffix, {}},
    {MissionLine::WaveCount1, LineShape::Suffix, {}},
    {MissionLine::FuelCostBefore, LineShape::Prefix, {}},
    {MissionLine::FuelCostAfter, LineShape::Suffix, {}},
    {MissionLine::FuelAdded, LineShape::Suffix, {}},
};

inline constexpr ComposedLine kComposedMenuLines[] = {
    {MenuLine::PercentAfter, LineShape::Suffix, {}},
    {MenuLine::MissionBefore, LineShape::Prefix, {}},
    {MenuLine::CostBefore, LineShape::Prefix, {}},
    {MenuLine::PVBefore, LineShape::Prefix, {}},
    {MenuLine::DeliveryBefore, LineShape::Prefix, {}},
    {MenuLine::UpgradingBefore, LineShape::Prefix, {}},
    {MenuLine::RewardPercentAfter, LineShape::Suffix, {}},
    {MenuLine::FuelCostBefore, LineShape::Prefix, {}},
    {MenuLine::FuelCostAfter, LineShape::Suffix, {}},
    {MenuLine::PurchaseGold, LineShape::Tokens, {kGoldToken}},
    {MenuLine::PurchaseFunds, LineShape::Tokens, {kFundsToken}},
    {MenuLine::PurchasePack, LineShape::Tokens, {kGoldToken, kFundsToken}},
};

// Labels of each scene, one static line per label in the scene's label order.
inline constexpr int kMissionStaticLineCount = 52;
inline constexpr int kMenuStaticLineCount = 101;
inline constexpr int kStartupStaticLineCount = 12;

// Static lines of the flight that code reads rather than a label: the desktop status strip's
// words for the gear's state.
namespace MissionStaticLine {
enum : int { GearUp = 44, GearDown = 45, GearMoving = 46 };
}  // namespace MissionStaticLine

// One name per plane number, one description per mission (campaigns of 10, 20 and 20).
inline constexpr int kPlaneModelCount = 14;
inline constexpr int kMissionDescriptionCount = 50;

