#pragma once
// Pictures: the title pictures, the launch screen's and the like, files under the assets'
// "pictures/" folder named in content by their file name ("title_0.jpg"). A picture is loaded
// into the interface's sprite library the first time it is shown. One that is missing or does
// not decode shows a placeholder (a magenta and black checker no one mistakes for a picture)
// and writes a log line naming the file: a broken picture never stops a screen.
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/sprite.h"

struct Picture {
  std::string name;  // file name under pictures/; empty: no picture
  bool operator==(const Picture&) const = default;
};

inline constexpr char kPicturesFolder[] = "pictures";

// The picture's sprite, or the placeholder.
eng::SpritePtr LoadPicture(const Picture& picture);
// The placeholder's sprite.
eng::SpritePtr PicturePlaceholder();

template <>
struct eng::FieldCodec<Picture> {
  static constexpr const char* name() { return "picture file name"; }
  static void read(Picture& v, const Json& j, LoadContext& ctx);
  static void write(const Picture& v, Json& j) { j = v.name; }
  static void copy(Picture& d, const Picture& s, CloneContext&) { d = s; }
};
