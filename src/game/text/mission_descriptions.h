#pragma once
// The menu writes the mission descriptions of its language into the mission table: line i of
// the resource goes to the i-th mission in campaign order (campaign 0's missions, then 1's,
// then 2's).
#include <string>
#include <vector>

// *slots[i] = lines[i] for every mission both have. Missions past the last line keep their
// description; a count mismatch is a defect of the resource and is warned about once.
void WriteMissionDescriptions(const std::vector<std::string>& lines, const std::vector<std::string*>& slots,
                              const std::string& resourcePath);

// The description fields of a campaign table in campaign order: any range of campaigns whose
// elements hold a range `missionData` of missions with a string `descript`.
template <class Campaigns>
std::vector<std::string*> DescriptSlots(Campaigns& campaigns) {
  std::vector<std::string*> slots;
  for (auto& campaign : campaigns)
    for (auto& mission : campaign.missionData) slots.push_back(&mission.descript);
  return slots;
}

