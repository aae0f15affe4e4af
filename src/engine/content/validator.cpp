#include "engine/content/validator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/asset_library.h"
#include "engine/content/asset_names.h"

namespace eng {
namespace {

// The .json files under assets/<folder>, as '/'-separated paths relative to assets, sorted so
// that reports compare between runs.
std::vector<std::string> json_files(const std::filesystem::path& assets, const std::string& folder,
                                    std::vector<ContentError>& problems) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  fs::path dir = assets / folder;
  if (!fs::is_directory(dir, ec)) return out;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code file_ec;
    if (!it->is_regular_file(file_ec) || it->path().extension() != ".json") continue;
    out.push_back(it->path().lexically_relative(assets).generic_string());
  }
  if (ec) problems.push_back({folder, "", "cannot list the folder: " + ec.message()});
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

size_t validate_assets(AssetLibrary& library, std::ostream& report) {
  const std::filesystem::path& assets = library.root();
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    report << assets.string() << ": not an assets folder\n";
    return 1;
  }
  library.set_log_errors(false);
  std::vector<ContentError> problems;
  size_t files = 0, bad_files = 0;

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
    for (const std::string& file : json_files(assets, folder, problems))
      check(file, [&](std::vector<ContentError>& errors) { library.load_template(names.template_name_for_file(file), &errors); });
  }
  for (const std::string& file : json_files(assets, "scenes", problems)) {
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
