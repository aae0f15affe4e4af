/*
 * Keeps one JSON object for the whole process and writes it as indented text to a file or stdout.
 * Callers add keys through the shared reference, and the write puts in the peak memory figure just
 * before the text is made.
 */
#include "app/run_report.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {

nlohmann::ordered_json& run_report() {
  static nlohmann::ordered_json report = nlohmann::ordered_json::object();
  return report;
}

long peak_rss_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

bool write_run_report(const std::string& target) {
  run_report()["peakRssKb"] = peak_rss_kb();
  std::string text = run_report().dump(2) + "\n";
  if (target == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a full disk shows in the stream state tested next.
  out.close();
  if (!out) {
    std::fprintf(stderr, "propwash: cannot write the report to %s\n", target.c_str());
    return false;
  }
  return true;
}

std::string check_report_target(const std::string& target) {
  namespace fs = std::filesystem;
  if (target == "-") return {};
  std::error_code ec;
  if (fs::is_directory(target, ec)) return "cannot write the report to " + target + ": it is a folder";
  // Noted before the open, which may create the file: only a file made by this check is removed
  // again.
  const bool existed = fs::exists(target, ec);
  // Appending creates a missing file and leaves an existing one as it is.
  std::FILE* f = std::fopen(target.c_str(), "ab");
  if (!f) return "cannot write the report to " + target + ": " + std::strerror(errno);
  std::fclose(f);
  if (!existed) fs::remove(target, ec);
  return {};
}

}  // namespace app
