/*
 * Turns sound into 16-bit clips, either from float samples already in memory or by decoding a file
 * through libsndfile. Both routes fill a private AudioClip and hand it out as a pointer to const
 * only once it is complete. The file route checks the header first, then decodes block by block,
 * and each failure returns a null clip with an error that names the file.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace eng {

namespace {

// Longer files are not sound effects or loops; refusing them keeps a corrupt header that
// claims billions of frames from eating the memory.
constexpr sf_count_t kMaxFrames = 48000LL * 60 * 10;

// Lets the unique_ptr close the file on each return path of load_clip_file.
struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

ClipPtr make_clip(std::string name, int sample_rate, int channels, const std::vector<float>& interleaved) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sample_rate = sample_rate;
  clip->channels = channels;
  clip->samples.resize(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) {
    float v = std::clamp(interleaved[i], -1.0f, 1.0f);
    // The same scale on both sides keeps the result in range: 1.0 gives 32767, -1.0 gives -32767,
    // and 0.5 gives 16384 because lround rounds 16383.5 away from zero.
    clip->samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return clip;
}

ClipLoad load_clip_file(const std::filesystem::path& file, std::string name) {
  ClipLoad out;
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> snd(sf_open(file.c_str(), SFM_READ, &info));
  if (!snd) {
    // There is no handle after a failed open, so the null argument asks libsndfile for that open's
    // error.
    out.error = fmt::format("sound file '{}' could not be read: {}", file.string(), sf_strerror(nullptr));
    return out;
  }
  if (info.channels < 1 || info.channels > 2) {
    out.error = fmt::format("sound file '{}' has {} channels; clips are mono or stereo", file.string(),
                            info.channels);
    return out;
  }
  if (info.samplerate < 1000 || info.samplerate > 192000) {
    out.error = fmt::format("sound file '{}' has an unusable sample rate {}", file.string(), info.samplerate);
    return out;
  }
  if (info.frames > kMaxFrames) {
    out.error = fmt::format("sound file '{}' is too long for a clip ({} frames)", file.string(),
                            static_cast<long long>(info.frames));
    return out;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name.empty() ? file.filename().string() : std::move(name);
  clip->sample_rate = info.samplerate;
  clip->channels = info.channels;
  // Read in blocks until the end: the frame count in a header is not to be trusted.
  constexpr sf_count_t kBlock = 4096;
  std::vector<int16_t> block(static_cast<size_t>(kBlock * info.channels));
  for (;;) {
    sf_count_t got = sf_readf_short(snd.get(), block.data(), kBlock);
    if (got <= 0) break;
    // got counts frames, not samples: 100 stereo frames append 200 values, and the stale rest of a
    // short block is left out.
    clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * info.channels);
    if (static_cast<sf_count_t>(clip->frames()) > kMaxFrames) {
      out.error = fmt::format("sound file '{}' is too long for a clip", file.string());
      return out;
    }
  }
  // A decoding error also ends the loop above, so only the error state tells a damaged file from a
  // normal end.
  if (sf_error(snd.get()) != SF_ERR_NO_ERROR) {
    out.error = fmt::format("sound file '{}' is damaged: {}", file.string(), sf_strerror(snd.get()));
    return out;
  }
  if (clip->frames() == 0) {
    out.error = fmt::format("sound file '{}' holds no sound", file.string());
    return out;
  }
  out.clip = std::move(clip);
  return out;
}

}  // namespace eng
