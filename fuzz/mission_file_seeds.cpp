// fuzz_mission_file_seeds DIR: writes launch files as the menu writes them into DIR.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/mission_file.h"
#include "seed_file.h"

// Derives three launches from one base, encodes each and stores it as a seed, returning 2 for a
// wrong argument count and 1 when a write fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  MissionFile training;
  training.planeID = 4;
  training.playerSpec = {0.32f, 0.26f, 0.38f, 0.32f};
  // Copied once training is filled in, so playerSpec carries over.
  MissionFile campaign = training;
  campaign.gameMode = 2;
  campaign.missionID = {9, 19, 12};
  campaign.planeID = 9;
  MissionFile survival = training;
  survival.gameMode = 10;
  survival.mapID = 3;
  survival.skyID = 2;
  // The first failed write skips the rest; DIR must already exist, since WriteSeed creates no
  // folders.
  const bool ok = WriteSeed(dir, "training", EncodeMission(training)) && WriteSeed(dir, "campaign", EncodeMission(campaign)) &&
                  WriteSeed(dir, "survival", EncodeMission(survival));
  return ok ? 0 : 1;
}
