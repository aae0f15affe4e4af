/*
 * Filters messages by level and writes them to stderr and an optional file, with the settings in
 * one static built on first use, so even early callers find it ready.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  bool to_stderr = true;
  std::FILE* file = nullptr;
  std::string last_warning;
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
  // Recorded before the outputs, so it works with both switched off; a warning below the current
  // level never gets here.
  if (level >= LogLevel::Warn) s.last_warning = std::string(message);
  // The explicit length is needed because a string_view need not end in a zero.
  if (s.to_stderr) std::fprintf(stderr, "propwash: %s: %.*s\n", level_name(level), int(message.size()), message.data());
  if (s.file) {
    std::fprintf(s.file, "%s: %.*s\n", level_name(level), int(message.size()), message.data());
    std::fflush(s.file);
  }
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
