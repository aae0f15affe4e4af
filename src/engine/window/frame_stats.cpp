#include "engine/window/frame_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {

double FrameStats::percentile_ms(double p) const {
  if (frame_ms.empty()) return 0;
  std::vector<double> s = frame_ms;
  std::sort(s.begin(), s.end());
  // With 4 frames, p = 50 gives rank 2, the second smallest time; with 10 frames, p = 99 gives
  // rank 9.9, rounded up to the slowest. Rank 0, from p = 0, is raised to 1 so the index cannot
  // wrap.
  double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(s.size()));
  size_t i = static_cast<size_t>(std::max(rank, 1.0)) - 1;
  return s[std::min(i, s.size() - 1)];
}

std::string FrameStats::report() const {
  std::string r;
  r += fmt::format("frames: {}\n", frame_ms.size() + (first_frame_seconds >= 0 ? 1 : 0));
  r += fmt::format("frame time median: {:.2f} ms ({:.1f} fps)\n", median_ms(), median_ms() > 0 ? 1000.0 / median_ms() : 0.0);
  r += fmt::format("frame time 99th percentile: {:.2f} ms\n", percentile_ms(99));
  if (!frame_ms.empty()) {
    // The first frame is not timed (it has no frame before it), so frame_ms[i] is frame i + 2.
    const auto worst = std::max_element(frame_ms.begin(), frame_ms.end());
    r += fmt::format("frame time worst: {:.2f} ms (frame {})\n", *worst, (worst - frame_ms.begin()) + 2);
  }
  r += fmt::format("start to first frame: {:.3f} s\n", first_frame_seconds);
  r += fmt::format("peak resident memory: {:.1f} MB\n", peak_resident_megabytes());
  return r;
}

double process_uptime_seconds() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the comm field
  // (2) may hold spaces, so count from the closing parenthesis.
  std::ifstream f("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The last parenthesis is sought because the name may contain one too. Skipping it and the space
  // puts field 3 first in the stream, hence the count from 3.
  size_t close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  unsigned long long start_ticks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) start_ticks = std::stoull(field);
  timespec now{};
  // This clock includes time spent suspended, as the kernel's start time does, so the two can be
  // subtracted.
  clock_gettime(CLOCK_BOOTTIME, &now);
  double boot_now = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return boot_now - static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peak_resident_megabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace eng
