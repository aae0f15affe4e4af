#pragma once
// Where each text resource lives: assets/text/<language folder>/<file>. A language is added by
// adding its folder with these files; nothing falls back to another language.
#include <string>
#include <string_view>

namespace TextFile {
inline constexpr std::string_view MissionStatic = "mission_static.txt";    // labels of the "Mission" scene
inline constexpr std::string_view MissionDynamic = "mission_dynamic.txt";  // lines composed in flight
inline constexpr std::string_view MenuStatic = "menu_static.txt";          // labels of the "MainMenu" scene
inline constexpr std::string_view MenuDynamic = "menu_dynamic.txt";        // lines composed in the menu
inline constexpr std::string_view StartupStatic = "startup_static.txt";  // labels of the start-up screens
inline constexpr std::string_view Tips = "tips.txt";                       // launch-screen tips
inline constexpr std::string_view PlaneModels = "plane_models.txt";        // one name per plane number
inline constexpr std::string_view MissionDescriptions = "mission_descriptions.txt";  // one per mission, campaign order
inline constexpr std::string_view MissionScripts = "missions";             // folder: one script per mission
}  // namespace TextFile

// "zh/menu_dynamic.txt" for lang_i 1 and TextFile::MenuDynamic.
std::string TextPath(int lang_i, std::string_view file);
// "ja/missions/<name>.txt".
std::string MissionScriptPath(int lang_i, std::string_view name);

