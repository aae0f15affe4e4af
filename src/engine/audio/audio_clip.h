#pragma once
// Sound data: 16-bit PCM held in memory, mono for positional voices, stereo allowed for music.
// Clips are immutable once made and shared between every voice that plays them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;       // the library name it was made under ("synth/engine", "sounds/x.ogg")
  int sample_rate = 44100;
  int channels = 1;       // 1 or 2; samples are interleaved
  std::vector<int16_t> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Seconds at pitch 1.
  double length() const { return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Converts float samples in [-1, 1] (clamped) to a clip.
ClipPtr make_clip(std::string name, int sample_rate, int channels, const std::vector<float>& interleaved);

struct ClipLoad {
  ClipPtr clip;        // null on failure
  std::string error;   // names the file and the reason
  bool ok() const { return clip != nullptr; }
};

// Decodes a WAV, OGG or FLAC file (anything libsndfile reads) with one or two channels.
ClipLoad load_clip_file(const std::filesystem::path& file, std::string name = {});

}  // namespace eng
