#pragma once
// Levelled logging to stderr and, once a file is opened, to a log file in the player's folder.
// Messages are formatted with fmt braces: eng::log_warn("bad key {}", key).
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void log_write(LogLevel level, std::string_view message);
void set_log_level(LogLevel level);       // messages below it are dropped (default Info)
LogLevel log_level();
bool open_log_file(const std::string& path);  // appends; false when it cannot be opened
void close_log_file();
void set_log_to_stderr(bool enabled);
// Tests can watch what is logged: the last message written at Warn or above.
std::string last_warning();

// Collects every message at Warn or above written while it lives, so that a caller can say
// where they came from (the validator names the file it was loading) or a test can read them.
// A quiet capture keeps them from stderr and the log file: its owner reports them itself.
// Captures nest; each active one sees every message.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  bool quiet() const { return quiet_; }
  void take(std::string_view message) { messages_.emplace_back(message); }

 private:
  bool quiet_;
  std::vector<std::string> messages_;
};

template <class... A>
void log_debug(fmt::format_string<A...> f, A&&... a) {
  if (log_level() <= LogLevel::Debug) log_write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void log_info(fmt::format_string<A...> f, A&&... a) {
  if (log_level() <= LogLevel::Info) log_write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void log_warn(fmt::format_string<A...> f, A&&... a) {
  if (log_level() <= LogLevel::Warn) log_write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void log_error(fmt::format_string<A...> f, A&&... a) {
  if (log_level() <= LogLevel::Error) log_write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace eng
