// ExtTextOut and the measuring calls.
#include <optional>

#include "ce/errors.h"
#include "gdi/paint.h"
#include "gdi/text/text_clip.h"
#include "gdi/text/text_run.h"

using namespace ce::gdi;

namespace {

// A negative length means that the text ends at its terminator; null text gives an empty view
// whatever the length.
std::u16string_view View(LPCWSTR text, int length) {
  if (!text) return {};
  if (length < 0) return std::u16string_view(text);
  return std::u16string_view(text, static_cast<std::size_t>(length));
}

}  // namespace

extern "C" {

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const int* dx) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  // Comes before the check for empty text, so a call without text can still fill a rectangle.
  if (rect && (options & ETO_OPAQUE)) FillSolid(*dc, dc->ToTarget(*rect), dc->state.bk_colour);
  const std::u16string_view run = View(text, static_cast<int>(length));
  if (run.empty()) return TRUE;
  Font* font = DcFont(*dc);
  if (!font) return FALSE;
  const FaceMetrics& m = font->face().metrics();
  int width = 0;
  if (dx) {
    // The caller's dx must hold one advance for each UTF-16 unit, not for each character.
    for (std::size_t i = 0; i < run.size(); ++i) width += dx[i];
  } else {
    width = MeasureRun(font->face(), run);
  }
  const UINT align = dc->state.text_align;
  // With this flag the DC's current position replaces the x and y passed in.
  if (align & TA_UPDATECP) {
    x = dc->state.position.x;
    y = dc->state.position.y;
  }
  int left = x, top = y;
  // TA_CENTER contains the bit of TA_RIGHT, as TA_BASELINE does that of TA_BOTTOM, so the whole
  // mask has to be compared and tested first. At x = 100 and width 30, centred text starts at 85
  // and right-aligned text at 70.
  if ((align & TA_CENTER) == TA_CENTER) left = x - width / 2;
  else if (align & TA_RIGHT) left = x - width;
  if ((align & TA_BASELINE) == TA_BASELINE) top = y - m.ascent;
  else if (align & TA_BOTTOM) top = y - m.height();
  if (align & TA_UPDATECP) dc->state.position.x = (align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? x - width : x + width;

  std::optional<ScopedTextClip> clip;
  // Set after the ETO_OPAQUE fill and before the text background, so it limits the background and
  // the glyphs.
  if (rect && (options & ETO_CLIPPED)) clip.emplace(*dc, *rect);
  if (dc->state.bk_mode == OPAQUE) {
    FillSolid(*dc, dc->ToTarget(RECT{left, top, left + width, top + m.height()}), dc->state.bk_colour);
  }
  DrawRun(*dc, *font, run, dc->ToTargetX(left), dc->ToTargetY(top), dx);
  return TRUE;
}

// Null text is accepted with length 0; cy is the font's cell height whatever the text holds.
BOOL GetTextExtentPoint32(HDC handle, LPCWSTR text, int length, LPSIZE size) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  Font* font = DcFont(*dc);
  if (!size || length < 0 || (!text && length > 0) || !font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size->cx = MeasureRun(font->face(), View(text, length));
  size->cy = font->face().metrics().height();
  return TRUE;
}

// Adds up advances character by character. The extent limits just the count in fit: dx and size
// cover the whole string, and without fit max_extent has no effect.
BOOL GetTextExtentExPoint(HDC handle, LPCWSTR text, int length, int max_extent, LPINT fit, LPINT dx, LPSIZE size) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  Font* font = DcFont(*dc);
  if (!size || length < 0 || (!text && length > 0) || !font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SizedFace& face = font->face();
  int total = 0, fitting = 0;
  const char16_t* begin = text;
  const char16_t* p = text;
  const char16_t* end = text + length;
  while (p < end) {
    const char16_t* start = p;
    total += face.Advance(NextCodePoint(p, end));
    // Both halves of a surrogate pair get the total after the pair, and fit counts the pair whole.
    // For a character of width 6, a pair of 12 and another 6, dx is 6, 18, 18, 24, and an extent
    // of 20 fits 3 units.
    for (const char16_t* q = start; q < p; ++q) {
      if (dx) dx[q - begin] = total;
    }
    if (fit && total <= max_extent) fitting = static_cast<int>(p - begin);
  }
  if (fit) *fit = fitting;
  size->cx = total;
  size->cy = face.metrics().height();
  return TRUE;
}

BOOL GetTextMetrics(HDC handle, LPTEXTMETRIC tm) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  Font* font = DcFont(*dc);
  if (!tm || !font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Sizes come from the face as scaled, while weight, style flags, pitch and character set repeat
  // what the LOGFONT asked for, even where another design stands in.
  const FaceMetrics& m = font->face().metrics();
  const LOGFONT& lf = font->description();
  *tm = TEXTMETRIC{};
  tm->tmHeight = m.height();
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internal_leading;
  tm->tmExternalLeading = m.external_leading;
  tm->tmAveCharWidth = m.average_width;
  tm->tmMaxCharWidth = m.max_width;
  // Weight 0 means that the caller did not care, and is reported as normal.
  tm->tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = u' ';
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = u'?';
  tm->tmBreakChar = u' ';
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmPitchAndFamily = lf.lfPitchAndFamily;
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

// The range includes both ends, so widths needs last - first + 1 entries: 'A' to 'C' fills three.
// Each value is taken as a code point by itself, and surrogates are not paired.
BOOL GetCharWidth32(HDC handle, UINT first, UINT last, LPINT widths) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  Font* font = DcFont(*dc);
  if (!widths || first > last || !font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (UINT c = first; c <= last; ++c) widths[c - first] = font->face().Advance(c);
  return TRUE;
}

}  // extern "C"
