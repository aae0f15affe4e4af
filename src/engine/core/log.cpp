/*
 * Filters messages by level, hands those at Warn or above to the registered captures, then writes
 * to stderr and an optional file. One process-wide state holds the threshold, the outputs and the
 * capture list, which captures join and leave as they are built and destroyed. A message dropped
 * by the level never reaches a capture.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace eng {
namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  bool to_stderr = true;
  std::FILE* file = nullptr;
  std::string last_warning;
  std::vector<LogCapture*> captures;
};
LogState& state() {
  static LogState s;
  return s;
}
const char* level_name(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warning";
    case LogLevel::Error: return "error";
    default: return "";
  }
}
}  // namespace

void log_write(LogLevel level, std::string_view message) {
  LogState& s = state();
  if (level < s.level) return;
  bool quiet = false;
  if (level >= LogLevel::Warn) {
    // Set before the quiet check, so last_warning also changes for messages a quiet capture holds
    // back.
    s.last_warning = std::string(message);
    for (LogCapture* c : s.captures) {
      c->take(message);
      quiet = quiet || c->quiet();
    }
  }
  if (quiet) return;
  // A string_view need not end in a null byte, so its length is passed as the precision.
  if (s.to_stderr) std::fprintf(stderr, "propwash: %s: %.*s\n", level_name(level), int(message.size()), message.data());
  if (s.file) {
    std::fprintf(s.file, "%s: %.*s\n", level_name(level), int(message.size()), message.data());
    std::fflush(s.file);
  }
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) { state().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& captures = state().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void set_log_level(LogLevel level) { state().level = level; }
LogLevel log_level() { return state().level; }
void set_log_to_stderr(bool enabled) { state().to_stderr = enabled; }
std::string last_warning() { return state().last_warning; }

bool open_log_file(const std::string& path) {
  // The old file is closed first, so a failed open leaves no log file.
  close_log_file();
  state().file = std::fopen(path.c_str(), "a");
  return state().file != nullptr;
}

void close_log_file() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

}  // namespace eng
