// fuzz_mission_file_seeds DIR: writes launch files as the menu writes them into DIR.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/mission_file.h"

namespace {

bool Write(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  MissionFile training;
  training.planeID = 4;
  training.playerSpec = {0.32f, 0.26f, 0.38f, 0.32f};
  MissionFile campaign = training;
  campaign.gameMode = 2;
  campaign.missionID = {9, 19, 12};
  campaign.planeID = 9;
  MissionFile survival = training;
  survival.gameMode = 10;
  survival.mapID = 3;
  survival.skyID = 2;
  const bool ok = Write(dir, "training", EncodeMission(training)) && Write(dir, "campaign", EncodeMission(campaign)) &&
                  Write(dir, "survival", EncodeMission(survival));
  return ok ? 0 : 1;
}
