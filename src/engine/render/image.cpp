/*
 * Saves and loads RGBA8 pictures through stb, reporting failure as false plus an optional reason.
 * Saving checks the picture, writes a sibling file and then renames it; loading decodes to four
 * channels and copies the pixels into the caller's vector.
 */
#include "engine/render/image.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// The implementations are private to this file, so another module compiling stb too cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

bool save_png(const PixelImage& image, const std::string& path, std::string* error) {
  if (!image.valid()) {
    if (error) *error = "empty image";
    return false;
  }
  // Beside the target, so the rename stays within one directory.
  std::string tmp = path + ".tmp";
  if (!stbi_write_png(tmp.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    std::remove(tmp.c_str());
    if (error) *error = "cannot write " + path;
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::remove(tmp.c_str());
    if (error) *error = "cannot write " + path + ": " + ec.message();
    return false;
  }
  return true;
}

// On failure `out` keeps its former contents, since it is assigned only after decoding succeeds.
bool load_image(const std::string& path, PixelImage& out, std::string* error) {
  int w = 0, h = 0, n = 0;
  // The final 4 forces RGBA output; n receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read image");
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace eng
