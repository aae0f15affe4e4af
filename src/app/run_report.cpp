/*
 * Keeps one JSON object for the whole process, which callers fill through run_report() and
 * write_run_report prints after adding peak memory.
 */
#include "app/run_report.h"

#include <sys/resource.h>

#include <cstdio>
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
  // Closing flushes the buffer, so the check below also catches a write that fails late, as on a
  // full disk.
  out.close();
  if (!out) {
    std::fprintf(stderr, "propwash: cannot write the report to %s\n", target.c_str());
    return false;
  }
  return true;
}

}  // namespace app
