// Short music pieces: a chord pad, a bass line, arpeggios, a generated tune and drums, in
// stereo. Loops are whole bars long and every note is written into a wrapping buffer, so a
// note that rings over the end continues at the start and the loop has no seam.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/sound/sound_recipes.h"

namespace sound {

using namespace eng::synth;  // the synthesizer's building blocks
using eng::Random;

namespace {

struct Chord {
  int root;    // MIDI note of the root, any octave
  bool minor;
};

struct LeadNote {
  double beat;     // start, in beats from the beginning
  double length;   // in beats
  int note;        // MIDI
};

struct Piece {
  double bpm = 100;
  std::vector<Chord> chords;  // one per bar (4/4)
  int key = 60;
  bool minor_key = false;
  bool loop = true;
  double tail_seconds = 0;    // one-shots: room for the last notes to ring out
  int arp_steps = 2;          // arpeggio notes per beat, 0 for none
  int drums = 1;              // 0 none, 1 light, 2 driving
  bool tune = true;           // a generated melody
  std::vector<LeadNote> lead; // or a written one
  uint64_t seed = 1;
  float pad = 1, bass = 1, arp = 1, lead_level = 1, drum_level = 1;
};

// Triad notes voiced into [lo, lo + 12).
std::array<int, 3> voice(const Chord& c, int lo) {
  std::array<int, 3> n = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
  for (int& v : n) {
    while (v < lo) v += 12;
    while (v >= lo + 12) v -= 12;
  }
  std::sort(n.begin(), n.end());
  return n;
}

int into_range(int note, int lo) {
  while (note < lo) note += 12;
  while (note >= lo + 12) note -= 12;
  return note;
}

class Renderer {
 public:
  Renderer(const Piece& p)
      : p_(p),
        spb_(static_cast<size_t>(std::lround(60.0 / p.bpm * kRate))),
        body_(spb_ * 4 * p.chords.size()),
        out_(body_ + (p.loop ? 0 : frames_of(p.tail_seconds)), true, p.loop),
        kick_(out_.frames(), 0.0f),
        snare_(out_.frames(), 0.0f),
        hat_(out_.frames(), 0.0f),
        rng_(p.seed) {}

  Buffer render() {
    for (size_t bar = 0; bar < p_.chords.size(); ++bar) {
      pad_bar(bar);
      bass_bar(bar);
      if (p_.arp_steps > 0) arp_bar(bar);
      if (p_.drums > 0) drum_bar(bar);
    }
    std::vector<LeadNote> lead = p_.lead;
    if (lead.empty() && p_.tune) lead = make_tune();
    for (const LeadNote& n : lead) lead_note(n);
    mix_drums();
    out_.normalize(0.8f);
    if (!p_.loop) out_.fade_ends(0.002, std::min(1.0, p_.tail_seconds * 0.8));
    return std::move(out_);
  }

 private:
  double seconds_per_beat() const { return static_cast<double>(spb_) / kRate; }
  size_t at_beat(double beat) const { return static_cast<size_t>(std::lround(beat * static_cast<double>(spb_))); }

  // A note with an attack, a sustain and a release after its length. shape(t, f, decay) gives
  // the wave, where decay = exp(-t / tau) (kept as a running product: exp per sample is slow).
  template <class Shape>
  void note(size_t start, double length, double release, double attack, float amp, float pan, double f,
            double tau, Shape shape) {
    size_t n = frames_of(length + release);
    Buffer::Pan gains = Buffer::pan(pan);
    const double k = tau > 0 ? std::exp(-1.0 / (tau * kRate)) : 1.0;
    double decay = 1.0;
    for (size_t i = 0; i < n; ++i, decay *= k) {
      double t = static_cast<double>(i) / kRate;
      double env = t < attack ? t / attack : 1.0;
      if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
      out_.add(start + i, static_cast<float>(amp * env * shape(t, f, decay)), gains);
    }
  }

  void pad_bar(size_t bar) {
    auto notes = voice(p_.chords[bar], 55);
    const float pans[] = {-0.35f, 0.0f, 0.35f};
    double bar_s = 4 * seconds_per_beat();
    for (int k = 0; k < 3; ++k) {
      note(at_beat(bar * 4.0), bar_s, bar_s * 0.3, bar_s * 0.12, 0.11f * p_.pad, pans[k], midi_hz(notes[k]), 0,
           [](double t, double f, double) {
             // Two slightly detuned voices and a soft octave: a warm, slowly beating pad.
             return sine(f * 0.9983 * t) + sine(f * 1.0017 * t) + 0.3 * sine(2 * f * t);
           });
    }
  }

  void bass_bar(size_t bar) {
    int root = into_range(p_.chords[bar].root, 36);
    int steps = p_.drums == 2 ? 8 : 4;
    double step = 4.0 / steps;
    for (int s = 0; s < steps; ++s) {
      int n = root + ((p_.drums == 2 && s % 2 == 1) ? 12 : 0);
      double len = step * seconds_per_beat() * 0.8;
      note(at_beat(bar * 4.0 + s * step), len, 0.04, 0.004, 0.33f * p_.bass, 0.0f, midi_hz(n), len * 1.5,
           [](double t, double f, double decay) {
             return decay * (sine(f * t) + 0.45 * sine(2 * f * t) + 0.2 * sine(3 * f * t));
           });
    }
  }

  void arp_bar(size_t bar) {
    auto notes = voice(p_.chords[bar], 67);
    const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    int steps = 4 * p_.arp_steps;
    double step = 1.0 / p_.arp_steps;
    for (int s = 0; s < steps; ++s) {
      int n = notes[pattern[s % 8]] + (s >= steps / 2 && s % 4 == 3 ? 12 : 0);
      float accent = s % p_.arp_steps == 0 ? 1.0f : 0.7f;
      note(at_beat(bar * 4.0 + s * step), step * seconds_per_beat() * 0.9, 0.05, 0.003,
           0.07f * p_.arp * accent, s % 2 ? 0.45f : -0.45f, midi_hz(n), 0.18, [](double t, double f, double decay) {
             return decay * (sine(f * t) + 0.2 * sine(3 * f * t));
           });
    }
  }

  void drum_bar(size_t bar) {
    double b0 = bar * 4.0;
    auto kick = [&](double beat, float a) {
      size_t start = at_beat(beat), n = frames_of(0.3);
      double phase = 0;
      for (size_t k = 0; k < n; ++k) {
        double t = static_cast<double>(k) / kRate;
        phase += (45.0 + 95.0 * std::exp(-t / 0.03)) / kRate;
        size_t i = (start + k) % kick_.size();
        if (!p_.loop && start + k >= kick_.size()) break;
        kick_[i] += a * env_ad(t, 0.002, 0.11) * sine(phase);
      }
    };
    auto hit = [&](std::vector<float>& into, double beat, double tau, float a) {
      size_t start = at_beat(beat), n = frames_of(tau * 6);
      for (size_t k = 0; k < n; ++k) {
        double t = static_cast<double>(k) / kRate;
        if (!p_.loop && start + k >= into.size()) break;
        into[(start + k) % into.size()] += a * env_ad(t, 0.0008, tau) * rng_.range(-1.0f, 1.0f);
      }
    };
    if (p_.drums == 1) {
      kick(b0, 0.8f);
      kick(b0 + 2.5, 0.5f);
      hit(snare_, b0 + 3, 0.05, 0.35f);
      for (int e = 0; e < 8; ++e) hit(hat_, b0 + e * 0.5, 0.018, e % 2 ? 0.25f : 0.4f);
    } else {
      kick(b0, 1.0f);
      kick(b0 + 2, 0.9f);
      kick(b0 + 2.5, 0.6f);
      hit(snare_, b0 + 1, 0.07, 0.8f);
      hit(snare_, b0 + 3, 0.07, 0.8f);
      for (int e = 0; e < 8; ++e) hit(hat_, b0 + e * 0.5, e == 7 ? 0.06 : 0.02, e % 2 ? 0.35f : 0.5f);
    }
  }

  void mix_drums() {
    if (p_.drums == 0) return;
    if (p_.loop) {
      filter_loop(snare_, Biquad::bandpass(1800, 0.9));
      filter_loop(hat_, Biquad::highpass(7000));
    } else {
      filter_once(snare_, Biquad::bandpass(1800, 0.9));
      filter_once(hat_, Biquad::highpass(7000));
    }
    float d = p_.drum_level;
    const Buffer::Pan centre = Buffer::pan(0.0f), snare = Buffer::pan(0.1f), hat = Buffer::pan(-0.3f);
    for (size_t i = 0; i < out_.frames(); ++i) {
      out_.add(i, 0.55f * d * kick_[i], centre);
      out_.add(i, 0.5f * d * snare_[i], snare);
      out_.add(i, 0.22f * d * hat_[i], hat);
    }
  }

  // A tune over the key's pentatonic scale: two-bar phrases A B A B', with chord tones on the
  // downbeats and small steps between, ending on the key note.
  std::vector<LeadNote> make_tune() {
    const int major[] = {0, 2, 4, 7, 9}, minor[] = {0, 3, 5, 7, 10};
    const int* steps = p_.minor_key ? minor : major;
    std::vector<int> scale;
    for (int oct = 0; oct < 3; ++oct)
      for (int k = 0; k < 5; ++k) {
        int n = into_range(p_.key, 60) + 12 * oct + steps[k];
        if (n >= 64 && n <= 86) scale.push_back(n);
      }
    // Rhythms of one bar in eighths; a negative value is a rest.
    static const std::vector<std::vector<int>> rhythms = {
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {1, 1, 2, 2, 2}, {2, 2, 4}, {3, 3, 2}, {2, -2, 2, 2}};
    size_t bars = p_.chords.size();
    size_t pos = scale.size() / 2;
    auto phrase = [&](size_t first_bar) {
      std::vector<LeadNote> out;
      for (size_t b = first_bar; b < first_bar + 2 && b < bars; ++b) {
        const auto& r = rhythms[static_cast<size_t>(rng_.range(0, static_cast<int>(rhythms.size())))];
        double beat = b * 4.0;
        bool first = true;
        for (int len : r) {
          double beats = std::abs(len) * 0.5;
          if (len > 0) {
            if (first) pos = nearest_chord_tone(scale, pos, p_.chords[b]);
            else pos = std::clamp<int>(static_cast<int>(pos) + rng_.range(-2, 3), 0, static_cast<int>(scale.size()) - 1);
            out.push_back({beat, beats * 0.92, scale[pos]});
          }
          first = false;
          beat += beats;
        }
      }
      return out;
    };
    std::vector<LeadNote> tune;
    std::vector<LeadNote> a = phrase(0), b = phrase(2);
    auto append = [&](const std::vector<LeadNote>& ph, double shift) {
      for (LeadNote n : ph) {
        n.beat += shift;
        if (n.beat < bars * 4.0) tune.push_back(n);
      }
    };
    append(a, 0);
    append(b, 0);
    append(a, 16);
    std::vector<LeadNote> b2 = phrase(6);
    if (!b2.empty()) {
      // End the last phrase on the key note, the nearest one to where the tune was.
      int key = into_range(p_.key, 67);
      b2.back().note = key;
    }
    for (const LeadNote& n : b2) tune.push_back(n);
    return tune;
  }

  size_t nearest_chord_tone(const std::vector<int>& scale, size_t pos, const Chord& c) {
    size_t best = pos;
    int best_d = 1000;
    for (size_t k = 0; k < scale.size(); ++k) {
      int pc = ((scale[k] - c.root) % 12 + 12) % 12;
      bool tone = pc == 0 || pc == 7 || pc == (c.minor ? 3 : 4);
      int d = std::abs(static_cast<int>(k) - static_cast<int>(pos));
      if (tone && d < best_d) {
        best = k;
        best_d = d;
      }
    }
    return best;
  }

  void lead_note(const LeadNote& n) {
    double len = n.length * seconds_per_beat();
    note(at_beat(n.beat), len, 0.08, 0.012, 0.16f * p_.lead_level, 0.1f, midi_hz(n.note), 0.1,
         [](double t, double f, double bloom) {
           // A soft reed: a brighter start, and a gentle vibrato that sets in after the attack.
           double vib = 1.0 + 0.004 * std::min(1.0, t / 0.3) * sine(5.2 * t);
           double ph = f * vib * t;
           return (0.85 + 0.15 * bloom) * (sine(ph) + 0.35 * sine(2 * ph) + 0.12 * sine(3 * ph));
         });
  }

  const Piece& p_;
  size_t spb_;
  size_t body_;
  Buffer out_;
  std::vector<float> kick_, snare_, hat_;
  Random rng_;
};

// Note names, to keep the progressions readable.
constexpr int C = 60, D = 62, E = 64, F = 65, G = 67, A = 69, B = 71;

}  // namespace

Buffer make_music_menu() {
  // Calm and open: C G Am F, twice, at an easy pace.
  Piece p;
  p.bpm = 92;
  p.key = C;
  p.chords = {{C, false}, {G, false}, {A, true}, {F, false}, {C, false}, {G, false}, {F, false}, {G, false}};
  p.arp_steps = 2;
  p.drums = 1;
  p.seed = 0x3E1A;
  p.drum_level = 0.7f;
  return Renderer(p).render();
}

Buffer make_music_flight1() {
  // Driving, in A minor: Am F C G.
  Piece p;
  p.bpm = 120;
  p.key = A;
  p.minor_key = true;
  p.chords = {{A, true}, {F, false}, {C, false}, {G, false}, {A, true}, {F, false}, {G, false}, {E, false}};
  p.arp_steps = 4;
  p.drums = 2;
  p.seed = 0xF117;
  p.arp = 0.8f;
  return Renderer(p).render();
}

Buffer make_music_flight2() {
  // Tense, in D minor: Dm C Bb C.
  Piece p;
  p.bpm = 132;
  p.key = D;
  p.minor_key = true;
  p.chords = {{D, true}, {C, false}, {B - 1, false}, {C, false}, {D, true}, {C, false}, {B - 1, false}, {A, false}};
  p.arp_steps = 4;
  p.drums = 2;
  p.seed = 0xF227;
  p.pad = 0.8f;
  return Renderer(p).render();
}

Buffer make_music_flight3() {
  // Bright and heroic, in E major: E B C#m A.
  Piece p;
  p.bpm = 112;
  p.key = E;
  p.chords = {{E, false}, {B, false}, {D + 1, true}, {A, false}, {E, false}, {B, false}, {A, false}, {B, false}};
  p.arp_steps = 2;
  p.drums = 2;
  p.seed = 0xF337;
  return Renderer(p).render();
}

Buffer make_music_victory() {
  // A short fanfare: C G C with a rising call, ending on a held chord.
  Piece p;
  p.bpm = 104;
  p.key = C;
  p.loop = false;
  p.tail_seconds = 1.6;
  p.chords = {{C, false}, {G, false}, {C, false}};
  p.arp_steps = 0;
  p.drums = 1;
  p.tune = false;
  p.lead = {{0, 0.5, G},      {0.5, 0.5, C + 12}, {1, 0.5, E + 12}, {1.5, 2, G + 12}, {4, 0.5, F + 12},
            {4.5, 0.5, E + 12}, {5, 1, D + 12},    {6, 1.5, B},      {8, 4, C + 12}};
  p.seed = 0x71C7;
  p.lead_level = 1.2f;
  return Renderer(p).render();
}

Buffer make_music_defeat() {
  // A slow fall in A minor: Am E Am, the tune sinking to the key note.
  Piece p;
  p.bpm = 72;
  p.key = A;
  p.minor_key = true;
  p.loop = false;
  p.tail_seconds = 2.0;
  p.chords = {{A, true}, {E, false}, {A, true}};
  p.arp_steps = 0;
  p.drums = 0;
  p.tune = false;
  p.lead = {{0, 1, E + 12}, {1, 1, D + 12}, {2, 1, C + 12}, {3, 1, B}, {4, 2, C + 12}, {6, 2, B}, {8, 4, A}};
  p.seed = 0xDEF0;
  return Renderer(p).render();
}

}  // namespace sound
