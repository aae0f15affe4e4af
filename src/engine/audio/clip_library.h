#pragma once
// Clips by name, made or loaded once and shared by every voice. Two kinds of names:
//   "synth/<sound>"      made by the sound generator registered under that name (synth.h)
//   "sounds/wind.ogg"    a WAV, OGG or FLAC file under the library's root folder
// Content names clips this way ("clip": "synth/engine").
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace eng {

class SynthRegistry;

class ClipLibrary {
 public:
  // Makes "synth/<sound>" clips with the generators of `synths`, which must outlive it.
  explicit ClipLibrary(const SynthRegistry& synths);
  // ... of the process-wide synth_registry().
  ClipLibrary();

  // The folder file names are taken from (the game's assets folder).
  void set_root(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // The named clip; null with a message in *error when it cannot be made or read. Names that
  // would leave the root folder (absolute paths, "..") are refused.
  ClipPtr get(std::string_view name, std::string* error = nullptr);
  // Puts a clip under its own name, replacing any clip of that name.
  void add(ClipPtr clip);
  bool contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  void clear() { clips_.clear(); }
  // Without a sound device nothing is ever heard: synthesized sounds are then made as empty
  // clips under their names (checked against the registry as usual, with its channel count),
  // which spares a headless run the seconds the synthesizer takes for the music. Clips already
  // made stay as they are.
  void set_silent(bool silent) { silent_ = silent; }

 private:
  const SynthRegistry* synths_;
  std::filesystem::path root_;
  bool silent_ = false;
  std::map<std::string, ClipPtr, std::less<>> clips_;
};

// The library the game and content use.
ClipLibrary& clip_library();

}  // namespace eng
