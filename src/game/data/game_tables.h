#pragma once
// The balance tables of the game: campaigns and their missions, planes with prices, figures and
// upgrade steps, the unlock conditions of the map scenes and the campaign gold rewards.
// Plain records, zero or empty until GameData::Init fills them in code; read-only afterwards,
// except MISSIONDATA::descript, which the text loader rewrites whenever the texts are reloaded.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct MISSIONDATA {
  std::string descript;           // the mission's description shown in the menu
  std::vector<int> hangerPlanes;  // plane numbers the hangar offers for the mission, in display order
  int64_t rewardFund = 0;         // funds paid for completing it
  float bonusMul = 0;             // bonus = bonusMul x rewardFund x remaining / full hit points
  int fuel = 0;                   // fuel units charged at launch
  int unlockGold = 0;             // gold price to open it while it is locked
  int sec_weapon = 0;             // copied into the launch settings
  float PV = 0;                   // least performance value that may launch it
};

struct CAMPAIGNDATA {
  std::vector<MISSIONDATA> missionData;
};

// Row k of a plane: raising one figure from stage k to k + 1. A row with a non-zero priceFund is
// paid in funds and runs for `time`; one with priceFund 0 is paid in gold and takes effect at once.
struct UPGRADEDATA {
  int64_t priceFund = 0;
  int64_t priceDiamond = 0;
  int64_t time = 0;  // ticks of 100 ns
};

// Figures by index: 0 engine power, 1 agility, 2 durability, 3 firepower.
struct PLANEDATA {
  int64_t priceFund = 0;
  int64_t priceDiamond = 0;
  int64_t time = 0;            // delivery time after purchase, ticks of 100 ns
  std::array<float, 4> spec{};  // figures at upgrade stage 0
  std::array<float, 4> plus{};  // what one upgrade stage adds to each figure
  std::array<UPGRADEDATA, 5> upgradeData{};
};

struct SCENEUNLOCK {
  int gameMode = 0;   // campaign number
  int missionID = 0;  // mission index whose completion opens the scene; -1 = open from the start
};

struct GOLDREWARD {
  int gameMode = 0;   // campaign number
  int missionID = 0;  // reached when the campaign's completed missions number missionID + 1
  int percent = 0;    // completion percentage shown with the reward
  int gold = 0;       // gold credited
};
