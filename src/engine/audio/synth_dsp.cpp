/*
 * Supplies the sample-level work behind sound recipes. A recipe mixes values into a Buffer, may
 * filter its sample vectors in place, then scales or fades it, and to_clip hands the result over
 * as a clip. Pitches, filter coefficients and clips all assume the one rate kRate.
 */
#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <array>

namespace eng::synth {

namespace {

// The extra last entry lets sine() read t[i + 1] even at i = 4095 without a wrap test.
std::array<float, detail::kSineTableSize + 1> make_sine_table() {
  std::array<float, detail::kSineTableSize + 1> t{};
  for (int i = 0; i <= detail::kSineTableSize; ++i)
    t[i] = static_cast<float>(std::sin(kTau * i / detail::kSineTableSize));
  return t;
}

// Filled during static initialisation, so sine() must not be called from another file's static
// initialiser.
const std::array<float, detail::kSineTableSize + 1> sine_table = make_sine_table();

}  // namespace

const float* const detail::kSineTable = sine_table.data();

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Buffer::Buffer(size_t frames, bool stereo, bool loop)
    : left_(frames, 0.0f), right_(stereo ? frames : 0, 0.0f), stereo_(stereo), loop_(loop) {}

Buffer::Pan Buffer::pan(float p) {
  // Maps -1..1 to an angle of 0..pi/2. For p = 0 the angle is pi/4 and both gains are 0.707; the
  // squares of the gains always add up to 1, which keeps the power even.
  double a = (std::clamp(p, -1.0f, 1.0f) + 1.0) * 0.25 * 3.14159265358979;
  return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

void Buffer::add(size_t i, float v, Pan gains) {
  // In a looping buffer of 100 frames, i = 250 lands on frame 50. A one-shot drops the write
  // instead, and the empty test avoids a modulo by zero.
  if (i >= left_.size()) {
    if (!loop_ || left_.empty()) return;
    i %= left_.size();
  }
  if (!stereo_) {
    left_[i] += v;
    return;
  }
  left_[i] += v * gains.left;
  right_[i] += v * gains.right;
}

void Buffer::normalize(float peak) {
  // One peak is taken over both channels, so a single factor scales them and the stereo balance
  // stays.
  float m = 0;
  for (float v : left_) m = std::max(m, std::fabs(v));
  for (float v : right_) m = std::max(m, std::fabs(v));
  // A silent or empty buffer stays as it is; dividing by its peak would give infinity.
  if (m <= 0) return;
  float k = peak / m;
  for (float& v : left_) v *= k;
  for (float& v : right_) v *= k;
}

void Buffer::fade_ends(double in_seconds, double out_seconds) {
  size_t n = left_.size();
  size_t fin = std::min(n, frames_of(in_seconds));
  size_t fout = std::min(n, frames_of(out_seconds));
  for (size_t i = 0; i < fin; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fin);
    left_[i] *= g;
    if (stereo_) right_[i] *= g;
  }
  // Counts back from the end, so k = 0 puts a gain of 0 on the very last frame. In a buffer
  // shorter than both fades together, the overlapping frames get both gains.
  for (size_t k = 0; k < fout; ++k) {
    size_t i = n - 1 - k;
    float g = static_cast<float>(k) / static_cast<float>(fout);
    left_[i] *= g;
    if (stereo_) right_[i] *= g;
  }
}

ClipPtr Buffer::to_clip(std::string name) const {
  if (!stereo_) return make_clip(std::move(name), kRate, 1, left_);
  std::vector<float> inter(left_.size() * 2);
  for (size_t i = 0; i < left_.size(); ++i) {
    inter[2 * i] = left_[i];
    inter[2 * i + 1] = right_[i];
  }
  return make_clip(std::move(name), kRate, 2, inter);
}

Biquad Biquad::lowpass(double hz, double q) {
  // Every coefficient is divided by a0 here, so process() needs no division. q must not be 0, and
  // hz belongs between 0 and half of kRate (22050).
  double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad b;
  b.b0_ = (1 - c) / 2 / a0;
  b.b1_ = (1 - c) / a0;
  b.b2_ = (1 - c) / 2 / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::highpass(double hz, double q) {
  double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad b;
  b.b0_ = (1 + c) / 2 / a0;
  b.b1_ = -(1 + c) / a0;
  b.b2_ = (1 + c) / 2 / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::bandpass(double hz, double q) {
  double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad b;
  b.b0_ = alpha / a0;
  b.b1_ = 0;
  b.b2_ = -alpha / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

float Biquad::process(float x) {
  // Transposed direct form II.
  double y = b0_ * x + z1_;
  // z1_ takes the old z2_, so it must be updated before z2_ is.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

void filter_loop(std::vector<float>& samples, Biquad filter) {
  // The outputs of this pass are dropped; only the filter's state carries over to the second pass.
  // The filter is a by-value copy, so the caller's own state does not move.
  for (float v : samples) filter.process(v);
  for (float& v : samples) v = filter.process(v);
}

void filter_once(std::vector<float>& samples, Biquad filter) {
  for (float& v : samples) v = filter.process(v);
}

// Advances the caller's generator, so the order of calls on a shared rng decides which samples
// each one gets.
std::vector<float> noise(size_t frames, Random& rng) {
  std::vector<float> out(frames);
  for (float& v : out) v = rng.range(-1.0f, 1.0f);
  return out;
}

}  // namespace eng::synth
