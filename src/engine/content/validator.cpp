/*
 * Loads every template and scene through the library and turns what goes wrong into a report with
 * a summary line. Errors from the extra checks, from loading and from captured log messages all
 * gather in one list, which is printed and counted only at the end. The order matters: the first
 * checks run before any template loads, and the later ones need the prototypes that loading has
 * built.
 */
#include "engine/content/validator.h"

#include <set>
#include <string>

#include "engine/content/asset_library.h"
#include "engine/content/asset_names.h"
#include "engine/core/log.h"

namespace eng {
namespace {

std::string plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// Works on a copy, so the prefix appears only in the printed line and the collected problem keeps
// its message.
std::string report_line(const ContentError& e) {
  if (!e.warning) return e.to_string();
  ContentError shown = e;
  shown.message = "warning: " + e.message;
  return shown.to_string();
}

}  // namespace

size_t validate_assets(AssetLibrary& library, std::ostream& report, const std::vector<ContentCheck>& checks,
                       const std::vector<ContentCheck>& after_loading) {
  const std::filesystem::path& assets = library.root();
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    report << assets.string() << ": not an assets folder\n";
    return 1;
  }
  // Must come before loading: errors that the library logged would be captured below and listed a
  // second time as warnings.
  library.set_log_errors(false);
  std::vector<ContentError> problems;
  size_t files = 0;
  std::set<std::string> bad_files;

  auto run_checks = [&](const std::vector<ContentCheck>& list) {
    for (const ContentCheck& run : list) {
      std::vector<ContentError> found;
      files += run(library, found);
      problems.insert(problems.end(), found.begin(), found.end());
    }
  };
  run_checks(checks);
  auto check = [&](const std::string& file, auto&& load) {
    ++files;
    std::vector<ContentError> errors;
    {
      // What the loading code only logs (a setter refusing a value, say) is a warning of this
      // file here, reported with its place instead of going to the log without one.
      LogCapture logged(/*quiet=*/true);
      load(errors);
      for (const std::string& message : logged.messages()) errors.push_back({file, "", message, true});
    }
    for (ContentError& e : errors) {
      if (e.file.empty()) e.file = file;  // a name that could not even become a file
      problems.push_back(std::move(e));
    }
  };
  const AssetNames& names = library.names();
  for (const std::string& folder : names.template_folders()) {
    for (const std::string& file : library.json_files(folder, problems))
      check(file, [&](std::vector<ContentError>& errors) { library.load_template(names.template_name_for_file(file), &errors); });
  }
  for (const std::string& file : library.json_files("scenes", problems)) {
    // Cuts 7 characters for "scenes/" and 5 for ".json": "scenes/a/b.json" has 15, which leaves
    // the 3 of "a/b".
    std::string name = file.substr(7, file.size() - 7 - 5);  // scenes/<name>.json
    check(file, [&](std::vector<ContentError>& errors) { library.load_scene(name, &errors); });
  }
  run_checks(after_loading);

  size_t errors = 0, warnings = 0;
  for (const ContentError& e : problems) {
    report << report_line(e) << '\n';
    if (e.warning) {
      ++warnings;
    } else {
      ++errors;
      // A set counts each file once, so two errors in one file give "2 problems in 1 of ...".
      // Files with warnings alone are not counted as bad.
      bad_files.insert(e.file);
    }
  }
  const std::string warned = warnings ? ", " + plural(warnings, "warning") : std::string();
  if (errors == 0) report << files << " content files checked, no problems" << warned << '\n';
  else report << plural(errors, "problem") << " in " << bad_files.size() << " of " << files << " content files" << warned << '\n';
  return errors;
}

}  // namespace eng
