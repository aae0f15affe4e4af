#pragma once
// Building blocks of the sound synthesizer, for the recipes that content registers (synth.h): a
// float buffer that can wrap around for seamless loops, a table sine, envelopes and filters.
// Everything is plain arithmetic on floats, so the same seed gives the same samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/random.h"

namespace eng::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 6.283185307179586;

namespace detail {
inline constexpr int kSineTableSize = 4096;
extern const float* const kSineTable;  // kSineTableSize + 1 entries, one whole cycle
}  // namespace detail

// sin(2 pi cycles), from a table with linear interpolation: the synthesizer's inner loop.
inline float sine(double cycles) {
  auto whole = static_cast<int64_t>(cycles);
  if (cycles < static_cast<double>(whole)) --whole;  // floor, also below zero
  double pos = (cycles - static_cast<double>(whole)) * detail::kSineTableSize;
  int i = static_cast<int>(pos);
  if (i >= detail::kSineTableSize) i = detail::kSineTableSize - 1;
  float f = static_cast<float>(pos - i);
  const float* t = detail::kSineTable;
  return t[i] + (t[i + 1] - t[i]) * f;
}
// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
double midi_hz(double note);
inline size_t frames_of(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// A mono or stereo mix. A looping buffer wraps writes past its end to the start, so sounds that
// ring over the loop point continue seamlessly at the beginning.
class Buffer {
 public:
  Buffer(size_t frames, bool stereo, bool loop);
  size_t frames() const { return left_.size(); }
  bool stereo() const { return stereo_; }
  bool loop() const { return loop_; }
  // Equal-power gains for pan -1 (left) .. 1 (right); both 0.707 in the centre.
  struct Pan {
    float left = 1, right = 1;
  };
  static Pan pan(float p);
  // Adds v at frame i, panned when the buffer is stereo.
  void add(size_t i, float v, Pan gains = pan(0.0f));
  float& left(size_t i) { return left_[i]; }
  float& right(size_t i) { return stereo_ ? right_[i] : left_[i]; }
  std::vector<float>& left_samples() { return left_; }
  std::vector<float>& right_samples() { return stereo_ ? right_ : left_; }

  // Scales so the loudest sample is peak.
  void normalize(float peak);
  // Linear fades at the ends of a one-shot, so it starts and ends in silence.
  void fade_ends(double in_seconds, double out_seconds);
  ClipPtr to_clip(std::string name) const;

 private:
  std::vector<float> left_, right_;
  bool stereo_;
  bool loop_;
};

// Attack ramp, then exponential decay with time constant tau (seconds).
inline float env_ad(double t, double attack, double tau) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

// Second-order filter (RBJ cookbook forms).
class Biquad {
 public:
  static Biquad lowpass(double hz, double q = 0.7071);
  static Biquad highpass(double hz, double q = 0.7071);
  static Biquad bandpass(double hz, double q);
  float process(float x);
  void reset() { z1_ = z2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Filters a looping signal: a first pass settles the filter state, the second pass writes, so
// the filtered loop joins itself without a step.
void filter_loop(std::vector<float>& samples, Biquad filter);
void filter_once(std::vector<float>& samples, Biquad filter);

// White noise in [-1, 1].
std::vector<float> noise(size_t frames, Random& rng);

}  // namespace eng::synth
