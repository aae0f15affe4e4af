#pragma once
// The mission script: per objective, in order, one title line followed by exactly as many
// radio lines as the objective's definition has messages. The words come from the script of
// the player's language; the message counts come from the mission definition.
#include <string>
#include <string_view>
#include <vector>

struct ObjectiveScript {
  std::string texts;              // title: caption or opening message
  std::vector<std::string> msgs;  // radio lines, not yet expanded (expanded when shown)
};

struct MissionScript {
  std::vector<std::string> textarr;          // the script split into lines
  std::vector<ObjectiveScript> objectives;   // one per message count
};

// Splits a script for objectives with the given message counts (negative counts as 0). A
// script shorter than the definition needs gives empty strings for the missing lines (an
// empty radio line shows no message box), with one warning naming scriptName.
MissionScript SplitMissionScript(std::string_view script, const std::vector<int>& msgCounts,
                                 std::string_view scriptName = {});

