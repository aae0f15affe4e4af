#pragma once
// How content names map to files under the assets folder (paths relative to it, '/'-separated):
//
//   template "planes/fighter"  -> templates/planes/fighter.json
//   scene "Mission"            -> scenes/Mission.json
//
// The app may add named template roots: a name prefix mapped to a folder of its own. With the
// root "Levels/" -> levels, template "Levels/l01" is levels/l01.json, and no name under that
// prefix is looked for in templates/.
//
// Names come from content and from stored launch keys, so they are checked before they touch
// the file system: relative, no empty, "." or ".." segments, no backslashes, colons or control
// characters. A name that fails the check never reaches a file.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Checks a '/'-separated path relative to the assets folder (a name, a folder, a file); false
// with a message naming it when it is bad.
bool check_asset_path(std::string_view path, std::string& error);

class AssetNames {
 public:
  // Adds a template root: `prefix` is one or more folder names ending in '/' ("Levels/"),
  // `folder` a checked path ("levels"). Refused, with a message and nothing changed, when
  // either is bad, when the folder is templates/ or scenes/ or inside them, or when the prefix
  // or the folder overlaps a root already added (a file would then have two names).
  bool add_template_root(std::string_view prefix, std::string_view folder, std::string& error);

  // The file of a template; false with a message for a bad name.
  bool template_file(std::string_view name, std::string& file, std::string& error) const;
  // The template name of a file under templates/ or a root's folder (the inverse of
  // template_file); empty when the file is in none of them.
  std::string template_name_for_file(std::string_view file) const;
  // Where templates are read from: templates/ first, then each root's folder in the order added.
  std::vector<std::string> template_folders() const;

 private:
  struct Root {
    std::string prefix;  // "Levels/"
    std::string folder;  // "levels"
  };
  std::vector<Root> roots_;
};

// The file of a scene.
bool scene_file(std::string_view name, std::string& file, std::string& error);

}  // namespace eng
