/*
 * Turns a font file and a requested height into a shared face that measures and renders characters
 * through FreeType. Get looks for an equal request in a process-wide cache, and otherwise opens
 * the file, sets its size, works out the metrics in pixels and stores the result. Advance and
 * Render then fill their own caches on first use, under the face's mutex, because both work on the
 * same FT_Face. Opening and closing faces goes through a separate lock around the shared FreeType
 * library.
 */
#include "gdi/text/sized_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <map>

namespace ce::gdi {

namespace {

// Characters below this bound have their advance in a flat vector, where -1 means not read yet;
// the rest go through a hash map.
constexpr std::size_t kLatinAdvances = 0x250;

// FreeType wants the opening and closing of faces on one library serialised, so FT_New_Face and
// FT_Done_Face both run under this lock.
std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

// Stays null for the life of the process if FreeType fails to start, which makes each uncached Get
// return null.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

struct SizedFace::Impl {
  FT_Face face = nullptr;
  FT_Int32 load_flags = FT_LOAD_DEFAULT;
  FT_Render_Mode render_mode = FT_RENDER_MODE_NORMAL;
  bool embolden = false;
  bool slant = false;
  // Takes the library lock itself, so an Impl must not be destroyed by code already holding it:
  // the mutex is not recursive.
  ~Impl() {
    std::lock_guard lock(LibraryMutex());
    if (face) FT_Done_Face(face);
  }
};

SizedFace::SizedFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), latin_advances_(kLatinAdvances, -1) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header just
// declares.
SizedFace::~SizedFace() = default;

std::shared_ptr<SizedFace> SizedFace::Get(const SizeRequest& request) {
  static std::mutex cache_mutex;
  static auto* cache = new std::vector<std::pair<SizeRequest, std::shared_ptr<SizedFace>>>;
  // Held from the lookup until the new face is stored, so two threads asking the same cannot both
  // build it.
  std::lock_guard cache_lock(cache_mutex);
  for (const auto& [key, face] : *cache) {
    if (key == request) return face;
  }

  // Declared outside the locked block: on a failed open the lock is released first, and then the
  // destructor can take it again.
  auto impl = std::make_unique<Impl>();
  {
    std::lock_guard lock(LibraryMutex());
    if (!Library() || FT_New_Face(Library(), request.file.path.c_str(), request.file.index, &impl->face) != 0) {
      return nullptr;
    }
  }
  FT_Face face = impl->face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;
  // The device's metrics come from the OS/2 table's Windows ascent and descent when there is one.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double units = face->units_per_EM;
  // FreeType gives the descender as negative below the baseline; the sign is turned to make both
  // parts of the cell positive.
  double ascent_units = face->ascender, descent_units = -face->descender;
  // Version 0xFFFF is FreeType's mark for a missing OS/2 table.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_units = os2->usWinAscent;
    descent_units = os2->usWinDescent;
  }
  const double cell_units = ascent_units + descent_units;
  // Far beyond the largest em below; a height from a file cannot overflow what follows.
  const long height = std::clamp<long>(request.height, -65536, 65536);
  // A negative height is the em itself; a positive one is the whole cell and is scaled down to the
  // em. With 2048 units per em and a cell of 2560, height 20 gives an em of 16.
  double em = height < 0 ? -height : height * units / cell_units;
  if (em < 1) em = 1;
  if (em > 2048) em = 2048;
  // The size is in 64ths of a point, and at 72 DPI a point is a pixel: an em of 14.5 is passed as
  // 928.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return nullptr;
  const double scale = em / units;

  impl->embolden = request.bold && !request.file.bold;
  impl->slant = request.italic && !request.file.italic;
  impl->load_flags = request.antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  impl->render_mode = request.antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;

  std::shared_ptr<SizedFace> sized(new SizedFace(std::move(impl)));
  FaceMetrics& m = sized->metrics_;
  m.ascent = Round(ascent_units * scale);
  m.descent = Round(descent_units * scale);
  // Rounding both parts could miss the requested cell height: 7.5 and 2.5 become 8 and 3, 11 in
  // all for a height of 10. The descent takes the remainder, here 2.
  if (height > 0) m.descent = std::max(0, static_cast<int>(height) - m.ascent);
  m.internal_leading = std::max(0, m.height() - Round(em));
  const double line_gap = face->height - (face->ascender - face->descender);
  // The ascender terms cancel, leaving the font's line spacing minus the cell: spacing 2400 and
  // cell 2300 leave 100 units, one pixel at a scale of 0.01.
  m.external_leading = std::max(0, Round((line_gap + (face->ascender - face->descender) - cell_units) * scale));
  m.underline_position = std::max(1, Round(-face->underline_position * scale));
  m.underline_thickness = std::max(1, Round(face->underline_thickness * scale));
  m.strikeout_position = os2 && os2->version != 0xFFFF ? Round(os2->yStrikeoutPosition * scale) : m.ascent / 3;
  m.average_width = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * scale)
                                                                             : sized->Advance(U'x');
  m.max_width = Round(face->max_advance_width * scale);
  if (sized->impl_->embolden) {
    m.max_width += 1;
    m.average_width += 1;
  }
  cache->emplace_back(request, sized);
  return sized;
}

int SizedFace::Advance(char32_t c) {
  std::lock_guard lock(mutex_);
  int* slot = nullptr;
  if (c < kLatinAdvances) {
    slot = &latin_advances_[c];
  } else if (auto it = other_advances_.find(c); it != other_advances_.end()) {
    return it->second;
  }
  if (slot && *slot >= 0) return *slot;
  FT_Fixed advance = 0;
  const FT_UInt index = FT_Get_Char_Index(impl_->face, c);
  if (FT_Get_Advance(impl_->face, index, impl_->load_flags, &advance) != 0) advance = 0;
  // The advance is 16.16 fixed point; adding half rounds it, so 7.5 pixels become 8.
  int pixels = static_cast<int>((advance + 0x8000) >> 16);
  // Matches the one pixel that Render adds when emboldening; characters without width keep none.
  if (impl_->embolden && pixels > 0) ++pixels;
  if (slot) *slot = pixels;
  else other_advances_.emplace(c, pixels);
  return pixels;
}

const Glyph& SizedFace::Render(char32_t c) {
  std::lock_guard lock(mutex_);
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  // The entry is made before rendering, so a glyph that fails stays cached as an empty one and is
  // not tried again. References into an unordered_map survive later insertions, which is what lets
  // callers keep the result.
  Glyph& glyph = glyphs_[c];
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (FT_Load_Glyph(face, index, impl_->load_flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
  FT_Outline* outline = &face->glyph->outline;
  // Outline units are 64ths of a pixel, so the strength is one pixel.
  if (impl_->embolden) FT_Outline_Embolden(outline, 64);
  if (impl_->slant) {
    const FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // about 12 degrees
    FT_Outline_Transform(outline, &shear);
  }
  if (FT_Render_Glyph(face->glyph, impl_->render_mode) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width);
    for (int x = 0; x < glyph.width; ++x) {
      // Monochrome rows hold eight pixels per byte, leftmost in the high bit: x = 10 is byte 1,
      // mask 0x20. They are widened to 0 or 255 so that both modes give the same coverage format.
      out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
    }
  }
  return glyph;
}

// Needs p < end on entry and moves p by one or two units, so loops over it always finish. The pair
// D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
char32_t NextCodePoint(const char16_t*& p, const char16_t* end) {
  const char16_t c = *p++;
  if (c >= 0xD800 && c < 0xDC00 && p < end && *p >= 0xDC00 && *p < 0xE000) {
    const char16_t low = *p++;
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
  }
  return c;
}

}  // namespace ce::gdi
