/*
 * Turns a clip name into sound data that its users share. get() answers from the map first;
 * otherwise it runs a generator or reads a file under the root, and keeps the result. set_root()
 * and set_silent() therefore only affect names not yet in the map.
 */
#include "engine/audio/clip_library.h"

#include <fmt/format.h>

#include "engine/audio/synth.h"

namespace eng {

namespace {

constexpr std::string_view kSynthPrefix = "synth/";

// Judges the text alone, part by part: "a/../b.ogg" is refused although it stays inside, while
// "a..b.ogg" passes.
bool escapes_root(const std::filesystem::path& p) {
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}

}  // namespace

ClipLibrary::ClipLibrary(const SynthRegistry& synths) : synths_(&synths) {}
ClipLibrary::ClipLibrary() : ClipLibrary(synth_registry()) {}

ClipPtr ClipLibrary::get(std::string_view name, std::string* error) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto fail = [&](std::string message) -> ClipPtr {
    if (error) *error = std::move(message);
    return nullptr;
  };
  if (name.empty()) return fail("empty clip name");
  ClipPtr clip;
  if (name.substr(0, kSynthPrefix.size()) == kSynthPrefix) {
    std::string_view sound = name.substr(kSynthPrefix.size());
    if (!silent_) clip = synths_->synthesize(sound);
    else if (const SynthSound* known = synths_->find(sound))
      clip = make_clip(std::string(name), 44100, known->stereo ? 2 : 1, {});
    if (!clip) return fail(fmt::format("unknown synthesized sound '{}'", sound));
  } else {
    std::filesystem::path rel(name);
    if (escapes_root(rel)) return fail(fmt::format("clip name '{}' must be a path inside the assets folder", name));
    ClipLoad load = load_clip_file(root_ / rel, std::string(name));
    if (!load.ok()) return fail(load.error);
    clip = load.clip;
  }
  // Failures returned earlier, so a name that failed is tried afresh on the next call.
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::add(ClipPtr clip) {
  if (!clip) return;
  std::string name = clip->name;
  // Holders of a replaced clip keep it alive through their own pointer; later get() calls return
  // the new one.
  clips_[name] = std::move(clip);
}

ClipLibrary& clip_library() {
  static ClipLibrary library;
  return library;
}

}  // namespace eng
