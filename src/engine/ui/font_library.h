#pragma once
// Fonts found through fontconfig and drawn with FreeType into glyph pages on demand.
//
// A family ("" is the default, DejaVu Sans) draws what it can; code points it lacks come from
// the CJK face (Noto Sans CJK), then from whatever installed font fontconfig finds for them, so
// Chinese, Japanese and Korean render inside Latin text. Bold and italic use the family's own
// faces when installed, else FreeType emboldens or slants the regular outline.
// Everything here is CPU work: glyph pages are UiTextures that the renderer uploads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/texture.h"

namespace eng {

enum FontStyle : int { kFontRegular = 0, kFontBold = 1, kFontItalic = 2, kFontBoldItalic = 3 };

struct Glyph {
  float advance = 0;          // pixels to the next pen position
  int width = 0, height = 0;  // bitmap size (0 for blanks)
  int left = 0, top = 0;      // bitmap's left edge from the pen, top edge above the baseline
  Rect uv;
  const UiTexture* page = nullptr;
  int face = -1;              // index of the face that drew it (face_name()); -1: none has it
};

struct LineMetrics {
  float ascender = 0;    // pixels above the baseline
  float descender = 0;   // pixels below it (positive)
  float line_height = 0; // baseline to baseline
};

class FontLibrary {
 public:
  static FontLibrary& global();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The language of the texts, as a BCP 47 or POSIX code ("ja", "ko", "zh-Hant", "zh_CN"):
  // Han characters take different forms in Chinese, Japanese and Korean, so the CJK face
  // follows it. Anything else draws them in the simplified Chinese forms.
  void set_language(std::string_view language);
  // False when no usable font was found (texts then measure with estimates and draw nothing).
  bool has_fonts() const;
  // A code point's glyph at a pixel size, rasterised into a page on first use.
  const Glyph& glyph(std::string_view family, char32_t code_point, int pixel_size, int style);
  float kerning(std::string_view family, char32_t left, char32_t right, int pixel_size, int style);
  LineMetrics line_metrics(std::string_view family, int pixel_size, int style);
  // The family name of a face (Glyph::face), for diagnostics and tests.
  std::string face_name(int face) const;

  const std::vector<std::shared_ptr<UiTexture>>& pages() const;
  size_t glyph_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decode_utf8(std::string_view s);

}  // namespace eng
