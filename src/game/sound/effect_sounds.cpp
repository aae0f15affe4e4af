// Sound effects. Loops are built so that every periodic part completes a whole number of cycles
// over the loop and every burst is written into a wrapping buffer: the loop point is then just
// another sample step. One-shots fade in and out over a few milliseconds so they never click.
#include <algorithm>
#include <cmath>

#include "game/sound/sound_recipes.h"

namespace sound {

using namespace eng::synth;  // the synthesizer's building blocks
using eng::Random;

namespace {

double t_of(size_t i) { return static_cast<double>(i) / kRate; }

// Adds a decaying noise burst starting at frame start.
void add_burst(std::vector<float>& out, bool wrap, size_t start, double attack, double tau, double length,
               float amp, Random& rng) {
  size_t n = frames_of(length);
  for (size_t k = 0; k < n; ++k) {
    size_t i = start + k;
    if (i >= out.size()) {
      if (!wrap) break;
      i %= out.size();
    }
    out[i] += amp * env_ad(t_of(k), attack, tau) * rng.range(-1.0f, 1.0f);
  }
}

// Adds a sine whose pitch glides exponentially from f0 to f1 over the length.
void add_sweep(std::vector<float>& out, bool wrap, size_t start, double f0, double f1, double attack, double tau,
               double length, float amp) {
  size_t n = frames_of(length);
  double phase = 0;
  for (size_t k = 0; k < n; ++k) {
    size_t i = start + k;
    if (i >= out.size()) {
      if (!wrap) break;
      i %= out.size();
    }
    double u = static_cast<double>(k) / static_cast<double>(n);
    double f = f0 * std::pow(f1 / f0, u);
    phase += f / kRate;
    out[i] += amp * env_ad(t_of(k), attack, tau) * sine(phase);
  }
}

void mix_into(Buffer& b, const std::vector<float>& src, float gain) {
  auto& l = b.left_samples();
  for (size_t i = 0; i < l.size() && i < src.size(); ++i) l[i] += gain * src[i];
}

}  // namespace

Buffer make_engine() {
  // A radial engine with a propeller: a 50 Hz firing tone rich in harmonics, a little roughness,
  // exhaust noise pulsing with each firing and the blades' whoosh. The voice's pitch moves it.
  constexpr double kLoop = 1.0, kF0 = 50.0;
  const size_t n = frames_of(kLoop);
  Random rng(0xE9619E);
  Buffer b(n, false, true);
  constexpr int kHarmonics = 24;
  double amp[kHarmonics + 1], phase[kHarmonics + 1];
  for (int k = 1; k <= kHarmonics; ++k) {
    amp[k] = (k % 2 ? 1.0 : 0.65) / std::pow(k, 0.9);
    phase[k] = rng.value();
  }
  std::vector<float> exhaust = noise(n, rng);
  filter_loop(exhaust, Biquad::lowpass(900));
  std::vector<float> whoosh = noise(n, rng);
  filter_loop(whoosh, Biquad::bandpass(420, 0.8));
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    double tone = 0;
    for (int k = 1; k <= kHarmonics; ++k) tone += amp[k] * sine(k * kF0 * t + phase[k]);
    double rough = 0.8 + 0.2 * sine(10.0 * t);
    // Exhaust puffs once per firing, shaped smoothly so the puffs do not click.
    double puff = 0.5 + 0.5 * sine(kF0 * t + 0.25);
    double pulse = puff * puff * puff;
    double blade = 0.6 + 0.4 * sine(25.0 * t);
    b.left(i) = static_cast<float>(0.55 * tone * rough + 1.6 * exhaust[i] * pulse + 1.2 * whoosh[i] * blade);
  }
  b.normalize(0.85f);
  return b;
}

Buffer make_gun() {
  // Machine guns at 15 rounds a second: each round a sharp crack and a low thump. The first
  // round sits 20 ms in, so the loop point falls in a tail, never on an attack.
  constexpr double kLoop = 0.6;
  constexpr int kRounds = 9;
  const size_t n = frames_of(kLoop);
  Random rng(0x6A11);
  std::vector<float> crack(n, 0.0f), body(n, 0.0f);
  for (int r = 0; r < kRounds; ++r) {
    double t0 = 0.020 + r * kLoop / kRounds + rng.range(-0.002f, 0.002f);
    size_t start = frames_of(t0);
    float a = rng.range(0.85f, 1.0f);
    add_burst(crack, true, start, 0.0004, 0.007, 0.06, a, rng);
    add_sweep(body, true, start, 120.0, 48.0, 0.001, 0.028, 0.15, 0.9f * a);
  }
  filter_loop(crack, Biquad::highpass(700));
  Buffer b(n, false, true);
  mix_into(b, crack, 1.8f);
  mix_into(b, body, 1.0f);
  b.normalize(0.9f);
  return b;
}

Buffer make_fire() {
  // Burning and falling: a low roar that swells slowly, wind through the wreck, crackles.
  constexpr double kLoop = 2.0;
  const size_t n = frames_of(kLoop);
  Random rng(0xF1AE);
  std::vector<float> roar = noise(n, rng);
  filter_loop(roar, Biquad::lowpass(320));
  std::vector<float> wind = noise(n, rng);
  filter_loop(wind, Biquad::bandpass(700, 3.0));
  std::vector<float> crackle(n, 0.0f);
  for (int c = 0; c < 70; ++c) {
    size_t start = static_cast<size_t>(rng.range(0, static_cast<int>(n)));
    add_burst(crackle, true, start, 0.0003, 0.002, 0.012, rng.range(0.3f, 1.0f), rng);
  }
  filter_loop(crackle, Biquad::highpass(1500));
  Buffer b(n, false, true);
  double p1 = rng.value(), p2 = rng.value();
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    // Swell rates are multiples of 0.5 Hz: whole cycles over the 2 s loop.
    double swell = 0.7 + 0.18 * sine(0.5 * t + p1) + 0.12 * sine(1.5 * t + p2);
    b.left(i) = static_cast<float>(2.2 * roar[i] * swell + 0.9 * wind[i] * (1.1 - swell) + 0.35 * crackle[i]);
  }
  b.normalize(0.85f);
  return b;
}

Buffer make_explosion() {
  // A crack, a falling boom, a long rumble and debris crackling down.
  constexpr double kLength = 3.0;
  const size_t n = frames_of(kLength);
  Random rng(0xB00B);
  std::vector<float> rumble = noise(n, rng);
  filter_once(rumble, Biquad::lowpass(240));
  std::vector<float> crack = noise(n, rng);
  filter_once(crack, Biquad::highpass(1500));
  std::vector<float> debris(n, 0.0f);
  for (int d = 0; d < 45; ++d) {
    double t0 = 0.08 + std::pow(rng.value(), 2.0f) * 2.0;
    float a = static_cast<float>(std::exp(-t0 * 1.5)) * rng.range(0.4f, 1.0f);
    add_burst(debris, false, frames_of(t0), 0.0004, 0.003, 0.015, a, rng);
  }
  filter_once(debris, Biquad::bandpass(2400, 1.2));
  std::vector<float> boom(n, 0.0f);
  add_sweep(boom, false, 0, 75.0, 26.0, 0.003, 0.38, 1.6, 1.0f);
  Buffer b(n, false, false);
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    b.left(i) = static_cast<float>(4.5 * rumble[i] * env_ad(t, 0.008, 0.75) + 0.8 * crack[i] * env_ad(t, 0.001, 0.05) +
                                   0.8 * boom[i] + 0.9 * debris[i]);
  }
  b.normalize(0.9f);
  b.fade_ends(0.002, 0.5);
  return b;
}

Buffer make_hit() {
  // A round striking sheet metal: a few inharmonic ringing partials and a short tick.
  constexpr double kLength = 0.35;
  const size_t n = frames_of(kLength);
  Random rng(0x417);
  const double f[] = {540, 1310, 2250, 3470};
  const double a[] = {1.0, 0.6, 0.4, 0.25};
  const double tau[] = {0.09, 0.06, 0.04, 0.03};
  double ph[4];
  for (double& p : ph) p = rng.value();
  std::vector<float> tick = noise(n, rng);
  filter_once(tick, Biquad::highpass(1000));
  Buffer b(n, false, false);
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i), v = 0;
    for (int k = 0; k < 4; ++k) v += a[k] * env_ad(t, 0.0008, tau[k]) * sine(f[k] * t + ph[k]);
    v += 0.9 * tick[i] * env_ad(t, 0.0003, 0.008);
    b.left(i) = static_cast<float>(v);
  }
  b.normalize(0.9f);
  b.fade_ends(0.001, 0.06);
  return b;
}

Buffer make_gear() {
  // The gear motor: a whine that spins up, ratchets while the legs travel, and a clunk as they lock.
  constexpr double kLength = 1.95, kClunk = 1.70;
  const size_t n = frames_of(kLength);
  Random rng(0x6EA2);
  std::vector<float> ratchet(n, 0.0f);
  for (double t = 0.1; t < kClunk - 0.05; t += 1.0 / 22.0)
    add_burst(ratchet, false, frames_of(t), 0.0003, 0.002, 0.01, rng.range(0.5f, 1.0f), rng);
  filter_once(ratchet, Biquad::bandpass(3000, 1.5));
  std::vector<float> clunk(n, 0.0f);
  add_sweep(clunk, false, frames_of(kClunk), 95.0, 45.0, 0.001, 0.06, 0.25, 1.0f);
  add_burst(clunk, false, frames_of(kClunk), 0.0005, 0.02, 0.12, 0.7f, rng);
  Buffer b(n, false, false);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    double spin = std::clamp(t / 0.5, 0.0, 1.0);
    phase += (130.0 + 55.0 * spin * spin) / kRate;
    double whine = 0;
    for (int k = 1; k <= 8; ++k) whine += sine(k * phase) / k;
    double env = std::clamp(t / 0.15, 0.0, 1.0) * std::clamp((kClunk + 0.05 - t) / 0.12, 0.0, 1.0);
    b.left(i) = static_cast<float>(0.45 * whine * env + 0.35 * ratchet[i] * env + 1.0 * clunk[i]);
  }
  b.normalize(0.85f);
  b.fade_ends(0.002, 0.05);
  return b;
}

Buffer make_splash() {
  // Something heavy meeting water: a bright spray, a body of churned water and rising bubbles.
  constexpr double kLength = 1.5;
  const size_t n = frames_of(kLength);
  Random rng(0x5B1A5);
  std::vector<float> spray = noise(n, rng), body = noise(n, rng), low = noise(n, rng);
  filter_once(spray, Biquad::bandpass(3000, 0.7));
  filter_once(body, Biquad::bandpass(900, 0.8));
  filter_once(low, Biquad::lowpass(300));
  std::vector<float> bubbles(n, 0.0f);
  for (int k = 0; k < 26; ++k) {
    double t0 = 0.05 + rng.value() * 1.1;
    double f0 = rng.range(400.0f, 1200.0f);
    size_t start = frames_of(t0), len = frames_of(0.04);
    float a = static_cast<float>(std::exp(-t0 * 1.8)) * rng.range(0.4f, 1.0f);
    double phase = 0;
    for (size_t j = 0; j < len && start + j < n; ++j) {
      double t = t_of(j);
      phase += f0 * (1.0 + 2.5 * t / 0.04) / kRate;
      bubbles[start + j] += a * env_ad(t, 0.002, 0.012) * sine(phase);
    }
  }
  Buffer b(n, false, false);
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    b.left(i) = static_cast<float>(1.2 * spray[i] * env_ad(t, 0.01, 0.15) + 1.6 * body[i] * env_ad(t, 0.02, 0.4) +
                                   2.0 * low[i] * env_ad(t, 0.005, 0.25) + 0.5 * bubbles[i]);
  }
  b.normalize(0.85f);
  b.fade_ends(0.002, 0.2);
  return b;
}

Buffer make_chime() {
  // The radio call chime: two bell tones, a fifth apart, through a radio's narrow band.
  constexpr double kLength = 1.0;
  const size_t n = frames_of(kLength);
  Buffer b(n, false, false);
  auto bell = [](double t, double f) {
    if (t < 0) return 0.0;
    return env_ad(t, 0.003, 0.25) * (sine(f * t) + 0.25 * sine(2 * f * t) + 0.1 * sine(3 * f * t));
  };
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    b.left(i) = static_cast<float>(bell(t, 880.0) + 0.9 * bell(t - 0.16, 1318.5));
  }
  filter_once(b.left_samples(), Biquad::highpass(300));
  filter_once(b.left_samples(), Biquad::lowpass(3500));
  b.normalize(0.8f);
  b.fade_ends(0.001, 0.12);
  return b;
}

Buffer make_click() {
  constexpr double kLength = 0.05;
  const size_t n = frames_of(kLength);
  Random rng(0xC11C);
  std::vector<float> tick = noise(n, rng);
  filter_once(tick, Biquad::highpass(2000));
  Buffer b(n, false, false);
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    b.left(i) = static_cast<float>(env_ad(t, 0.0005, 0.004) * sine(1800 * t) + 0.5 * env_ad(t, 0.0002, 0.002) * tick[i]);
  }
  b.normalize(0.7f);
  b.fade_ends(0.0005, 0.015);
  return b;
}

Buffer make_refuse() {
  // Two soft low buzzes, falling: "not possible".
  constexpr double kLength = 0.42;
  const size_t n = frames_of(kLength);
  Buffer b(n, false, false);
  auto buzz = [](double t, double f, double len) {
    if (t < 0 || t > len) return 0.0;
    double env = std::min({1.0, t / 0.005, (len - t) / 0.02});
    double v = 0;
    for (int k = 1; k <= 7; k += 2) v += sine(k * f * t) / k;
    return env * v;
  };
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i);
    b.left(i) = static_cast<float>(buzz(t - 0.005, 196.0, 0.15) + buzz(t - 0.19, 164.8, 0.2));
  }
  filter_once(b.left_samples(), Biquad::lowpass(2000));
  b.normalize(0.7f);
  b.fade_ends(0.001, 0.02);
  return b;
}

Buffer make_stamp() {
  // The completion stamp: a thud and a bright major chord.
  constexpr double kLength = 0.6;
  const size_t n = frames_of(kLength);
  Random rng(0x57A3);
  std::vector<float> thud(n, 0.0f);
  add_sweep(thud, false, frames_of(0.002), 130.0, 60.0, 0.001, 0.05, 0.3, 1.0f);
  std::vector<float> slap(n, 0.0f);
  add_burst(slap, false, frames_of(0.002), 0.0005, 0.03, 0.15, 0.6f, rng);
  filter_once(slap, Biquad::lowpass(800));
  Buffer b(n, false, false);
  const double notes[] = {84, 88, 91};
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i), v = thud[i] + slap[i];
    for (double m : notes) v += 0.3 * env_ad(t - 0.05, 0.003, 0.18) * sine(midi_hz(m) * t);
    b.left(i) = static_cast<float>(v);
  }
  b.normalize(0.85f);
  b.fade_ends(0.002, 0.08);
  return b;
}

Buffer make_gain() {
  // A reward: three quick rising blips of a major chord.
  constexpr double kLength = 0.5;
  const size_t n = frames_of(kLength);
  Buffer b(n, false, false);
  const double notes[] = {84, 88, 91};
  for (size_t i = 0; i < n; ++i) {
    double t = t_of(i), v = 0;
    for (int k = 0; k < 3; ++k) {
      double u = t - 0.08 * k;
      if (u < 0) continue;
      double f = midi_hz(notes[k]);
      v += env_ad(u, 0.002, 0.07) * (sine(f * u) + 0.3 * sine(2 * f * u));
    }
    b.left(i) = static_cast<float>(v);
  }
  b.normalize(0.8f);
  b.fade_ends(0.001, 0.06);
  return b;
}

}  // namespace sound
