#pragma once
// RGBA8 pictures in memory, and PNG files. Rows run from the top of the picture down.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  bool valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

// Writes a PNG through a temporary file renamed into place, so a failed write leaves no
// half-written picture; false with a reason.
bool save_png(const PixelImage& image, const std::string& path, std::string* error = nullptr);
// Any format stb_image reads (PNG, JPEG, TGA, BMP, ...), converted to RGBA.
bool load_image(const std::string& path, PixelImage& out, std::string* error = nullptr);

}  // namespace eng
