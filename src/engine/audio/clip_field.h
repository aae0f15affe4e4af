#pragma once
// Clips as component fields: content gives the library name ("clip": "synth/engine"), which is
// resolved when the content is read, so a missing sound is reported with the file and the key.
#include "engine/audio/clip_library.h"
#include "engine/core/fields.h"

namespace eng {

template <>
struct FieldCodec<ClipPtr> {
  static constexpr const char* name() { return "clip"; }
  static void read(ClipPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) {
      ctx.error("expected a clip name (\"synth/engine\", \"sounds/wind.ogg\") or null");
      return;
    }
    std::string error;
    ClipPtr clip = clip_library().get(j.get<std::string>(), &error);
    if (!clip) {
      ctx.error(error);
      return;
    }
    v = std::move(clip);
  }
  static void write(const ClipPtr& v, Json& j) {
    if (v) j = v->name;
    else j = nullptr;
  }
  static void copy(ClipPtr& d, const ClipPtr& s, CloneContext&) { d = s; }
};

}  // namespace eng
