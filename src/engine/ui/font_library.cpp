/*
 * Turns a family name, code point, pixel size and style into a glyph drawn in a texture page, with
 * its advance, offsets and UV rectangle. A request is first resolved to a face and glyph index:
 * the family's own face, then the CJK face, then whatever fontconfig offers. FreeType then
 * rasterises the glyph and the bitmap is packed into a page. Both stages cache their answers,
 * failures included. Faces are named by their position in a list that only grows, and one FreeType
 * face serves all sizes, so its size must be set before it is measured or drawn.
 */
#include "engine/ui/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kCjkFamily = "Noto Sans CJK SC";
constexpr int kPageSize = 1024;
// The limit also keeps the size inside its field of the glyph key: 512 << 2 is 2048, well below
// bit 16, where the glyph index starts.
constexpr int kMaxPixelSize = 512;

// A font file mapped into memory once, however many of its faces are open: the CJK
// collections hold the Chinese, Japanese and Korean faces in one file of 20 MB, and faces
// opened from their own mappings would each keep their own copy of the pages they touched.
class MappedFile {
 public:
  // A failure at any step leaves data_ null, which open_face() checks. Empty files are skipped
  // because mmap refuses a length of 0.
  explicit MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st{};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data_ = static_cast<const FT_Byte*>(p);
        size_ = static_cast<size_t>(st.st_size);
      }
    }
    // The mapping stays valid after the descriptor is closed.
    close(fd);
  }
  ~MappedFile() {
    if (data_) munmap(const_cast<FT_Byte*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  const FT_Byte* data() const { return data_; }
  FT_Long size() const { return static_cast<FT_Long>(size_); }

 private:
  const FT_Byte* data_ = nullptr;
  size_t size_ = 0;
};

// Does not release ft itself; ~Impl() does, so entries can move when the vector grows.
struct Face {
  FT_Face ft = nullptr;
  std::string file;
  int index = 0;
  std::string family;
  bool bold = false, italic = false;
  int pixel_size = 0;  // size last set on the FreeType face
};

// A face as drawn for one style: synthetic bold or slant when the face itself lacks it.
struct Choice {
  // Position in Impl::faces, or -1 when no font was found. An index survives the vector's growth,
  // where a pointer would not.
  int face = -1;
  bool embolden = false, slant = false;
  bool operator<(const Choice& o) const {
    return std::tie(face, embolden, slant) < std::tie(o.face, o.embolden, o.slant);
  }
};

// The arrays are indexed by the low two bits of the style.
struct Family {
  Choice primary[4];
  Choice cjk[4];
  std::unordered_map<char32_t, std::pair<Choice, FT_UInt>> resolved[4];  // code point -> face, glyph index
};

}  // namespace

struct FontLibrary::Impl {
  FT_Library ft = nullptr;
  FcConfig* fc = nullptr;
  std::vector<Face> faces;
  std::map<std::pair<std::string, int>, int> face_by_file;
  std::map<std::string, std::unique_ptr<MappedFile>> files;  // outlive the faces that read them
  std::map<std::string, Family, std::less<>> families;
  std::map<std::pair<char32_t, int>, Choice> fallback;  // code point, style -> any installed face
  std::unordered_map<uint64_t, Glyph> glyphs;  // node-based: references stay valid as it grows
  std::string cjk_family = kCjkFamily;  // set_language() picks the language's forms of Han characters
  std::string last_family_name;
  // Points into families, whose nodes stay put on insertion; it must be reset whenever families is
  // cleared.
  Family* last_family = nullptr;
  std::vector<std::shared_ptr<UiTexture>> pages;
  // packers[i] tracks the free room of pages[i], so the two vectors must grow together.
  std::vector<ShelfPacker> packers;
  Glyph none;
  bool ok = false;

  Impl() {
    if (FT_Init_FreeType(&ft) != 0) {
      log_error("FreeType did not start; interface texts will not draw");
      ft = nullptr;
      // fc stays null here, so match() gives -1 and text is laid out with the estimates used when
      // there is no face.
      return;
    }
    fc = FcInitLoadConfigAndFonts();
    Family& f = family("");
    // Fontconfig substitutes the closest font it has, so this can be true even when the default
    // family itself is not installed.
    ok = f.primary[0].face >= 0;
    if (!ok) log_error("no font found through fontconfig (is {} installed?); interface texts will not draw",
                       kDefaultFamily);
  }

  // FreeType reads memory faces straight from the mapping, so faces and library must go before the
  // files are unmapped.
  ~Impl() {
    for (Face& f : faces)
      if (f.ft) FT_Done_Face(f.ft);
    if (ft) FT_Done_FreeType(ft);
    files.clear();
    if (fc) FcConfigDestroy(fc);
  }

  // Returns the position in faces, or -1 if the file cannot be mapped, parsed or scaled. The -1 is
  // stored too, so a bad file is tried once per face index.
  int open_face(const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    if (auto it = face_by_file.find(key); it != face_by_file.end()) return it->second;
    FT_Face face = nullptr;
    int result = -1;
    std::unique_ptr<MappedFile>& mapped = files[file];
    if (!mapped) mapped = std::make_unique<MappedFile>(file);
    if (ft && mapped->data() && FT_New_Memory_Face(ft, mapped->data(), mapped->size(), index, &face) == 0 &&
        FT_IS_SCALABLE(face)) {
      Face f;
      f.ft = face;
      f.file = file;
      f.index = index;
      f.family = face->family_name ? face->family_name : file;
      f.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
      f.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
      faces.push_back(std::move(f));
      result = static_cast<int>(faces.size()) - 1;
    } else if (face) {
      // The face opened but is not scalable, so it is released here; it never entered faces, and
      // ~Impl() would not see it.
      FT_Done_Face(face);
    }
    face_by_file[key] = result;
    return result;
  }

  // Asks fontconfig for the best face for a pattern; -1 when there is none.
  int match(FcPattern* pattern, int style) {
    if (!fc) return -1;
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & kFontBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & kFontItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects the configuration's substitutions and the defaults to have been applied
    // to the pattern first.
    FcConfigSubstitute(fc, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult r;
    FcPattern* m = FcFontMatch(fc, pattern, &r);
    int face = -1;
    if (m) {
      FcChar8* file = nullptr;
      int index = 0;
      // The string belongs to m; open_face() receives its own copy, and m must not be destroyed
      // before that call.
      if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        face = open_face(reinterpret_cast<const char*>(file), index);
      }
      FcPatternDestroy(m);
    }
    return face;
  }

  Choice choose(const char* name, int style) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    int f = match(p, style);
    FcPatternDestroy(p);
    Choice c;
    c.face = f;
    if (f >= 0) {
      // Synthesise only what the match lacks: asking for bold italic and getting a bold upright
      // face sets slant alone.
      c.embolden = (style & kFontBold) && !faces[static_cast<size_t>(f)].bold;
      c.slant = (style & kFontItalic) && !faces[static_cast<size_t>(f)].italic;
    }
    return c;
  }

  Family& family(std::string_view name) {
    // Texts nearly always ask for the family they asked for last.
    if (last_family && name == last_family_name) return *last_family;
    last_family_name = std::string(name);
    // An empty name and the default family's name share one entry.
    std::string key(name.empty() ? kDefaultFamily : name);
    if (auto it = families.find(key); it != families.end()) return *(last_family = &it->second);
    Family f;
    for (int s = 0; s < 4; ++s) {
      f.primary[s] = choose(key.c_str(), s);
      f.cjk[s] = choose(cjk_family.c_str(), s);
    }
    return *(last_family = &families.emplace(key, std::move(f)).first->second);
  }

  FT_UInt index_in(int face, char32_t cp) {
    // 0 is FreeType's index for a missing glyph, so having no face and lacking the character look
    // the same to callers.
    return face >= 0 ? FT_Get_Char_Index(faces[static_cast<size_t>(face)].ft, cp) : 0;
  }

  Choice any_face_for(char32_t cp, int style) {
    auto key = std::make_pair(cp, style);
    if (auto it = fallback.find(key); it != fallback.end()) return it->second;
    Choice c;
    if (fc) {
      FcPattern* p = FcPatternCreate();
      FcCharSet* cs = FcCharSetCreate();
      FcCharSetAddChar(cs, cp);
      FcPatternAddCharSet(p, FC_CHARSET, cs);
      int f = match(p, style);
      FcCharSetDestroy(cs);
      FcPatternDestroy(p);
      // Fontconfig returns its nearest match even if that font lacks the character, so the face is
      // checked before it is accepted.
      if (f >= 0 && index_in(f, cp) != 0) {
        c.face = f;
        c.embolden = (style & kFontBold) && !faces[static_cast<size_t>(f)].bold;
        c.slant = (style & kFontItalic) && !faces[static_cast<size_t>(f)].italic;
      }
    }
    fallback[key] = c;
    return c;
  }

  std::pair<Choice, FT_UInt> resolve(std::string_view family_name, char32_t cp, int style) {
    Family& f = family(family_name);
    auto& cache = f.resolved[style & 3];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    // If nothing has the character, the primary face with index 0 remains, which draws that face's
    // missing-glyph shape.
    std::pair<Choice, FT_UInt> r{f.primary[style & 3], 0};
    if (FT_UInt gi = index_in(f.primary[style & 3].face, cp)) {
      r = {f.primary[style & 3], gi};
    } else if (FT_UInt gj = index_in(f.cjk[style & 3].face, cp)) {
      r = {f.cjk[style & 3], gj};
    } else if (cp > 0x7F) {
      // The search of all installed fonts is left out for ASCII, which stops at the family and CJK
      // faces.
      Choice any = any_face_for(cp, style & 3);
      if (FT_UInt gk = index_in(any.face, cp)) r = {any, gk};
    }
    cache[cp] = r;
    return r;
  }

  bool set_size(int face, int px) {
    Face& f = faces[static_cast<size_t>(face)];
    if (f.pixel_size == px) return true;
    if (FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(px)) != 0) return false;
    f.pixel_size = px;
    return true;
  }

  std::optional<std::pair<size_t, ShelfPacker::Spot>> place(int w, int h) {
    for (size_t i = 0; i < packers.size(); ++i)
      if (auto s = packers[i].place(w, h)) return std::make_pair(i, *s);
    // No page has room, so a new one is added. A glyph larger than a whole page still gets
    // nullopt.
    pages.push_back(std::make_shared<UiTexture>(kPageSize, kPageSize, TextureFormat::Alpha8));
    packers.emplace_back(kPageSize, kPageSize);
    if (auto s = packers.back().place(w, h)) return std::make_pair(packers.size() - 1, *s);
    return std::nullopt;
  }

  const Glyph& render(Choice c, FT_UInt gi, int px, bool found) {
    // Packs face, glyph index, size and the two style flags into separate bit fields. The + 1
    // turns face -1 into 0. Index 36 at 16 pixels, emboldened, gives 36 << 16 plus 64 plus 2 below
    // the face bits.
    uint64_t key = (static_cast<uint64_t>(c.face + 1) << 40) | (static_cast<uint64_t>(gi) << 16) |
                   (static_cast<uint64_t>(px) << 2) | (c.embolden ? 2u : 0u) | (c.slant ? 1u : 0u);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    Glyph g;
    // A missing-glyph shape may be drawn, but face -1 tells the caller that the character was not
    // found.
    g.face = found ? c.face : -1;
    if (c.face >= 0 && set_size(c.face, px)) {
      FT_Face face = faces[static_cast<size_t>(c.face)].ft;
      // Light hinting snaps only vertically: crisp baselines and stems without distorting shapes.
      if (FT_Load_Glyph(face, gi, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (c.slant && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
          // In 16.16 fixed point 0x3800 is 0.21875, so a point 100 units above the baseline moves
          // right by about 22 and the baseline stays put.
          FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // lean about 12 degrees
          FT_Outline_Transform(&slot->outline, &shear);
        }
        if (c.embolden) FT_GlyphSlot_Embolden(slot);
        // Read after emboldening, which widens the advance. FreeType counts in 1/64 pixel, so 640
        // is 10 pixels. Blank glyphs such as spaces keep this advance and get no page.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0 &&
            slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
          const FT_Bitmap& bm = slot->bitmap;
          int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
          // One clear texel around each glyph keeps filtering from picking up its neighbours.
          if (auto spot = place(w + 2, h + 2)) {
            UiTexture& page = *pages[spot->first];
            auto& dst = page.pixels_for_writing();
            for (int y = 0; y < h; ++y) {
              // FreeType rows run top down; page rows run bottom up.
              const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
              // With h = 3 and a spot at y = 10, source rows 0, 1, 2 land on 13, 12, 11, leaving
              // rows 10 and 14 as the border.
              int ty = spot->second.y + 1 + (h - 1 - y);
              std::memcpy(&dst[static_cast<size_t>(ty) * kPageSize + static_cast<size_t>(spot->second.x + 1)], src,
                          static_cast<size_t>(w));
            }
            page.touch();
            g.width = w;
            g.height = h;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.page = &page;
            g.uv = page.uv_of(spot->second.x + 1, spot->second.y + 1, w, h);
          }
        }
      }
    } else if (c.face < 0) {
      g.advance = static_cast<float>(px) * 0.5f;  // no font at all: keep layouts plausible
    }
    return glyphs.emplace(key, g).first->second;
  }
};

FontLibrary& FontLibrary::global() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

bool FontLibrary::has_fonts() const { return impl_->ok; }

void FontLibrary::set_language(std::string_view language) {
  std::string lower;
  for (char c : language) lower.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const auto is = [&](std::string_view code) {
    // The code must match whole or end at a hyphen: "ja_JP" becomes "ja-jp" and matches "ja",
    // while "jav" does not.
    return lower == code || (lower.starts_with(code) && lower.size() > code.size() && lower[code.size()] == '-');
  };
  std::string family = kCjkFamily;
  if (is("ja")) family = "Noto Sans CJK JP";
  else if (is("ko")) family = "Noto Sans CJK KR";
  else if (is("zh-hant") || is("zh-tw") || is("zh-hk") || is("zh-mo")) family = "Noto Sans CJK TC";
  if (family == impl_->cjk_family) return;
  // Families remember their CJK face and the faces they resolved; glyphs stay, keyed by face.
  impl_->cjk_family = family;
  impl_->families.clear();
  impl_->last_family = nullptr;
  impl_->last_family_name.clear();
}

const Glyph& FontLibrary::glyph(std::string_view family, char32_t cp, int pixel_size, int style) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  auto [choice, gi] = impl_->resolve(family, cp, style);
  return impl_->render(choice, gi, pixel_size, gi != 0);
}

float FontLibrary::kerning(std::string_view family, char32_t left, char32_t right, int pixel_size, int style) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  auto [a, ga] = impl_->resolve(family, left, style);
  auto [b, gb] = impl_->resolve(family, right, style);
  // Kerning pairs exist only within one face, so a pair that mixes faces or has a missing glyph
  // gets none.
  if (a.face < 0 || a.face != b.face || !ga || !gb) return 0;
  FT_Face face = impl_->faces[static_cast<size_t>(a.face)].ft;
  if (!FT_HAS_KERNING(face) || !impl_->set_size(a.face, pixel_size)) return 0;
  FT_Vector k{};
  if (FT_Get_Kerning(face, ga, gb, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return static_cast<float>(k.x) / 64.0f;
}

// Uses the primary face alone, so line height does not change when a text falls back to another
// face.
LineMetrics FontLibrary::line_metrics(std::string_view family, int pixel_size, int style) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  Choice c = impl_->family(family).primary[style & 3];
  LineMetrics m;
  if (c.face < 0 || !impl_->set_size(c.face, pixel_size)) {
    // Estimates for a missing face: at 20 pixels they give 18, 5 and 23.
    m.ascender = static_cast<float>(pixel_size) * 0.9f;
    m.descender = static_cast<float>(pixel_size) * 0.25f;
    m.line_height = static_cast<float>(pixel_size) * 1.15f;
    return m;
  }
  const FT_Size_Metrics& sm = impl_->faces[static_cast<size_t>(c.face)].ft->size->metrics;
  m.ascender = static_cast<float>(sm.ascender) / 64.0f;
  // FreeType's descender is negative below the baseline; here it becomes a positive depth.
  m.descender = static_cast<float>(-sm.descender) / 64.0f;
  m.line_height = static_cast<float>(sm.height) / 64.0f;
  return m;
}

std::string FontLibrary::face_name(int face) const {
  if (face < 0 || static_cast<size_t>(face) >= impl_->faces.size()) return "";
  return impl_->faces[static_cast<size_t>(face)].family;
}

const std::vector<std::shared_ptr<UiTexture>>& FontLibrary::pages() const { return impl_->pages; }
size_t FontLibrary::glyph_count() const { return impl_->glyphs.size(); }

// Malformed input never fails: each rejected byte becomes U+FFFD and decoding goes on at the next
// one.
std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Number of continuation bytes announced by the lead byte, or -1 if it cannot start a
    // sequence.
    int n = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    bool bad = n < 0 || i + static_cast<size_t>(n) >= s.size();
    // Keeps the lead byte's payload bits. For E2 82 AC, n is 2 and cp goes 0x2, 0x82, 0x20AC.
    char32_t cp = bad ? 0 : (c & (0x3F >> n));
    for (int k = 1; k <= n && !bad; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) bad = true;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed too.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (bad || cp < kMin[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out.push_back(0xFFFD);
      ++i;  // resynchronise on the next byte
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

}  // namespace eng
