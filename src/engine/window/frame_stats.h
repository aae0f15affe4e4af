#pragma once
// Frame-time statistics for timed runs (--frames N): median, 99th percentile and worst frame times,
// the time from process start to the first frame on screen, and the peak resident memory.
#include <string>
#include <vector>

namespace eng {

struct FrameStats {
  std::vector<double> frame_ms;     // every frame after the first, in milliseconds
  double first_frame_seconds = -1;  // process start to the first frame shown

  void add_frame(double ms) { frame_ms.push_back(ms); }
  double median_ms() const { return percentile_ms(50); }
  // Nearest-rank percentile (0..100); 0 without frames.
  double percentile_ms(double p) const;
  // The report printed after a timed run, one figure per line.
  std::string report() const;
};

// Seconds since this process started (from the kernel's process start time).
double process_uptime_seconds();
// Peak resident set size of this process so far, in megabytes.
double peak_resident_megabytes();

}  // namespace eng
