/*
 * Walks UTF-16 text by code point, summing advances to measure it or moving a pen to draw it.
 * DrawRun blends each glyph's coverage into the target through the clip, then lays the underline
 * and strike-out bars over the finished glyphs. Without dx both paths use the face's own advances,
 * so the drawn width equals the measured one.
 */
#include "gdi/text/text_run.h"

#include "gdi/colour.h"
#include "gdi/paint.h"

namespace ce::gdi {

namespace {

// Weighted mean of s and d, rounded, with shifts in place of a division by 255. For s = 255, d =
// 0, a = 128, t is 32768 and the result 128; a = 0 returns d and a = 255 returns s exactly.
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t t = s * a + d * (255 - a) + 128;
  return (t + (t >> 8)) >> 8;
}

void BlendGlyph(DeviceContext& dc, const Glyph& g, int gx, int gy, COLORREF colour) {
  const Raster& target = dc.target();
  const std::uint32_t cr = colour & 0xFF, cg = (colour >> 8) & 0xFF, cb = (colour >> 16) & 0xFF;
  const std::uint32_t solid = EncodeColour(target.format, colour);
  const bool rgb565 = target.format == PixelFormat::kRgb565;
  dc.ForEachClipped(RECT{gx, gy, gx + g.width, gy + g.height}, [&](int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
      // Clipping may cut off the glyph's top or left, so the coverage start is found from the
      // distance to (gx, gy): one row down and two pixels in, with width 8, is offset 10.
      const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(row - gy) * static_cast<std::size_t>(g.width) + (x - gx);
      if (rgb565) {
        auto* out = reinterpret_cast<std::uint16_t*>(target.Row(row)) + x;
        for (int i = 0; i < w; ++i) {
          const std::uint32_t a = cov[i];
          if (a == 0) continue;
          if (a == 255) {
            out[i] = static_cast<std::uint16_t>(solid);
            continue;
          }
          const COLORREF d = ColourFrom565(out[i]);
          out[i] = ColourTo565(Mix(cr, d & 0xFF, a) | (Mix(cg, (d >> 8) & 0xFF, a) << 8) | (Mix(cb, (d >> 16) & 0xFF, a) << 16));
        }
        continue;
      }
      for (int i = 0; i < w; ++i) {
        const std::uint32_t a = cov[i];
        if (a == 0) continue;
        // One bit per pixel cannot hold a blend, so coverage of 128 or more becomes the solid
        // colour and less leaves the pixel alone.
        if (a == 255 || target.format == PixelFormat::kMono1) {
          if (a >= 128) StoreRaw(target, x + i, row, solid);
          continue;
        }
        const COLORREF d = DecodeColour(target.format, LoadRaw(target, x + i, row));
        const COLORREF mixed = Mix(cr, d & 0xFF, a) | (Mix(cg, (d >> 8) & 0xFF, a) << 8) | (Mix(cb, (d >> 16) & 0xFF, a) << 16);
        StoreRaw(target, x + i, row, EncodeColour(target.format, mixed));
      }
    }
  });
}

}  // namespace

Font* DcFont(DeviceContext& dc) {
  if (dc.state.font) return dc.state.font.get();
  // Looked up once, on the first call for a DC without a font, and reused afterwards.
  static const auto fallback = LookupAs<Font>(GetStockObject(SYSTEM_FONT));
  return fallback.get();
}

int MeasureRun(SizedFace& face, std::u16string_view text) {
  int width = 0;
  const char16_t* p = text.data();
  const char16_t* end = p + text.size();
  while (p < end) width += face.Advance(NextCodePoint(p, end));
  return width;
}

int DrawRun(DeviceContext& dc, const Font& font, std::u16string_view text, int x, int y, const int* dx,
            int underline_from, int underline_to) {
  SizedFace& face = font.face();
  const FaceMetrics& m = face.metrics();
  const COLORREF colour = dc.state.text_colour;
  const int baseline = y + m.ascent;
  const char16_t* begin = text.data();
  const char16_t* p = begin;
  const char16_t* end = p + text.size();
  int pen = x, mark_left = x, mark_right = x;
  while (p < end) {
    const int at = static_cast<int>(p - begin);
    const char32_t c = NextCodePoint(p, end);
    // dx is indexed by UTF-16 unit, so a surrogate pair takes the entry of its first unit.
    const int advance = dx ? dx[at] : face.Advance(c);
    if (at == underline_from) mark_left = pen;
    if (c != u' ' && c != u'\t') {
      const Glyph& g = face.Render(c);
      if (g.width > 0) BlendGlyph(dc, g, pen + g.left, baseline - g.top, colour);
    }
    pen += advance;
    // Compared after the character is consumed, so underline_to is exclusive: 2 and 3 underline
    // just the character at index 2.
    if (p - begin == underline_to) mark_right = pen;
  }
  const int width = pen - x;
  const LOGFONT& lf = font.description();
  const int thickness = m.underline_thickness;
  if (lf.lfUnderline) FillSolid(dc, RECT{x, baseline + m.underline_position, pen, baseline + m.underline_position + thickness}, colour);
  if (lf.lfStrikeOut) {
    // strikeout_position counts upwards from the baseline, underline_position downwards.
    const int top = baseline - m.strikeout_position;
    FillSolid(dc, RECT{x, top, pen, top + thickness}, colour);
  }
  // If underline_to was never reached, mark_right is still x and no bar is drawn.
  if (underline_from >= 0 && mark_right > mark_left) {
    FillSolid(dc, RECT{mark_left, baseline + m.underline_position, mark_right, baseline + m.underline_position + thickness}, colour);
  }
  return width;
}

}  // namespace ce::gdi
