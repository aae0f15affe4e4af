#include "engine/content/validator.h"

#include <set>
#include <string>

#include "engine/content/asset_library.h"
#include "engine/content/asset_names.h"

namespace eng {

size_t validate_assets(AssetLibrary& library, std::ostream& report, const std::vector<ContentCheck>& checks) {
  const std::filesystem::path& assets = library.root();
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    report << assets.string() << ": not an assets folder\n";
    return 1;
  }
  library.set_log_errors(false);
  std::vector<ContentError> problems;
  size_t files = 0, bad_files = 0;

  for (const ContentCheck& run : checks) {
    std::vector<ContentError> found;
    files += run(library, found);
    std::set<std::string> bad;
    for (const ContentError& e : found) bad.insert(e.file);
    bad_files += bad.size();
    problems.insert(problems.end(), found.begin(), found.end());
  }
  auto check = [&](const std::string& file, auto&& load) {
    ++files;
    std::vector<ContentError> errors;
    load(errors);
    for (ContentError& e : errors) {
      if (e.file.empty()) e.file = file;  // a name that could not even become a file
      problems.push_back(std::move(e));
    }
    if (!errors.empty()) ++bad_files;
  };
  const AssetNames& names = library.names();
  for (const std::string& folder : names.template_folders()) {
    for (const std::string& file : library.json_files(folder, problems))
      check(file, [&](std::vector<ContentError>& errors) { library.load_template(names.template_name_for_file(file), &errors); });
  }
  for (const std::string& file : library.json_files("scenes", problems)) {
    std::string name = file.substr(7, file.size() - 7 - 5);  // scenes/<name>.json
    check(file, [&](std::vector<ContentError>& errors) { library.load_scene(name, &errors); });
  }

  for (const ContentError& e : problems) report << e.to_string() << '\n';
  if (problems.empty()) report << files << " content files checked, no problems\n";
  else report << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in " << bad_files << " of "
              << files << " content files\n";
  return problems.size();
}

}  // namespace eng
