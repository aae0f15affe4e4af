/*
 * Turns a picture name from content into a sprite, with the global sprite library as the cache.
 * LoadPicture looks there first, then decodes the file under the content library's root, and each
 * failure ends in PicturePlaceholder. The codec's read checks the path when content is read; a
 * rejected value is reported as an error and leaves the field as it was.
 */
#include "game/startup/picture.h"

#include <set>
#include <vector>

#include "engine/content/asset_library.h"
#include "engine/content/asset_names.h"
#include "engine/core/log.h"

namespace {

constexpr char kPlaceholderName[] = "picture_missing";
constexpr char kSpritePrefix[] = "picture/";
constexpr int kCheckerSize = 64, kCheckerCell = 8;

}  // namespace

eng::SpritePtr PicturePlaceholder() {
  eng::SpriteLibrary& sprites = eng::SpriteLibrary::global();
  if (eng::SpritePtr s = sprites.find(kPlaceholderName)) return s;
  std::vector<uint8_t> rgba(kCheckerSize * kCheckerSize * 4);
  for (int y = 0; y < kCheckerSize; ++y)
    for (int x = 0; x < kCheckerSize; ++x) {
      // Cells alternate by the parity of column plus row: pixel (8, 0) gives 1 + 0, odd, so black;
      // pixel (8, 8) gives 2, so magenta.
      const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
      uint8_t* p = &rgba[static_cast<size_t>((y * kCheckerSize + x) * 4)];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  return sprites.add(kPlaceholderName, kCheckerSize, kCheckerSize, rgba.data());
}

eng::SpritePtr LoadPicture(const Picture& picture) {
  if (picture.name.empty()) return PicturePlaceholder();
  eng::SpriteLibrary& sprites = eng::SpriteLibrary::global();
  // The prefix keeps file names apart from other sprites: a file named "picture_missing" does not
  // collide with the placeholder.
  const std::string spriteName = kSpritePrefix + picture.name;
  if (eng::SpritePtr s = sprites.find(spriteName)) return s;
  const eng::AssetLibrary* library = eng::asset_library();
  if (!library) {
    eng::log_warn("picture \"{}\" cannot be loaded without the content library; a placeholder shows", picture.name);
    return PicturePlaceholder();
  }
  const std::filesystem::path file = library->root() / kPicturesFolder / picture.name;
  std::string error;
  if (eng::SpritePtr s = sprites.load_png(spriteName, file.string(), error)) return s;
  // Each missing picture is reported once; the screen shows the placeholder every time.
  static std::set<std::string> reported;
  if (reported.insert(picture.name).second)
    eng::log_warn("picture \"{}/{}\" cannot be shown ({}); a placeholder shows", kPicturesFolder, picture.name, error);
  return PicturePlaceholder();
}

void eng::FieldCodec<Picture>::read(Picture& v, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.error("expected a picture file name");
    return;
  }
  const std::string name = j.get<std::string>();
  std::string why;
  // An empty name skips the path check because it means no picture.
  if (!name.empty() && !eng::check_asset_path(name, why)) {
    ctx.error("picture '" + name + "': " + why);
    return;
  }
  v.name = name;
}
