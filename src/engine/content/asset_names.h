#pragma once
// How content names map to files under the assets folder (paths relative to it, '/'-separated):
//
//   template "planes/fighter"  -> templates/planes/fighter.json
//   template "Missions/m01"    -> missions/m01.json   (mission definitions, the game's "Missions/")
//   scene "Mission"            -> scenes/Mission.json
//
// Names come from content and from stored launch keys, so they are checked before they touch
// the file system: relative, no empty, "." or ".." segments, no backslashes, colons or control
// characters. A name that fails the check never reaches a file.
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::string_view kMissionPrefix = "Missions/";

// The file of a template or mission definition; false with a message for a bad name.
bool template_file(std::string_view name, std::string& file, std::string& error);
// The file of a scene.
bool scene_file(std::string_view name, std::string& file, std::string& error);
// The template name of a file under templates/ or missions/ (the inverse of template_file);
// empty when the file is neither.
std::string template_name_for_file(std::string_view file);

}  // namespace eng
