/*
 * Turns a face, size and style into a system font, then measures and draws text with it. Create is
 * the only place where a handle is made: copying, assignment and Recreate all end there, so each
 * font owns its own handle and two fonts do not share one. Measuring and drawing select that
 * handle into a context for the length of the call and add room for the shadow or outline, with
 * the shadow winning when both bits are set.
 */
#include "foundation/fonts/font.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "foundation/drawing/saturated.h"

// Create copies the whole face array of a LOGFONT into the face field, so the two lengths have to
// agree.
static_assert(LF_FACESIZE == kFontFaceCapacity);

namespace {

using foundation::ScalePixels;

// Copies at most kFontFaceCapacity - 1 characters and terminates.
void CopyFace(WCHAR* destination, LPCWSTR source) {
  int length = 0;
  if (source) {
    while (length < kFontFaceCapacity - 1 && source[length] != u'\0') {
      destination[length] = source[length];
      ++length;
    }
  }
  // Clears the whole rest, not just one terminator, so copies of the full array carry no stale
  // characters. A null source gives an empty face.
  std::fill(destination + length, destination + kFontFaceCapacity, u'\0');
}

// The sums are made in 64 bits, so an edge already at the largest LONG does not overflow before
// Saturated brings it back into range.
RECT Moved(const RECT& rect, int dx, int dy) {
  using foundation::Saturated;
  return RECT{Saturated(std::int64_t{rect.left} + dx), Saturated(std::int64_t{rect.top} + dy),
              Saturated(std::int64_t{rect.right} + dx), Saturated(std::int64_t{rect.bottom} + dy)};
}

// Folds only A to Z and compares up to and including the terminator, so "TAHOMA" matches while
// "Tahoma Bold" fails at its space.
bool IsTahoma(const WCHAR* face) {
  static constexpr char16_t kTahoma[] = u"tahoma";
  for (int i = 0;; ++i) {
    char16_t c = face[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kTahoma[i]) return false;
    if (c == u'\0') return true;
  }
}

}  // namespace

Font& Font::operator=(const Font& other) {
  if (this == &other) return *this;
  CopyFrom(other);
  return *this;
}

// Create does not touch the colours and shadow offsets, so they are copied here. It gets no
// context, so the copy is scaled to the screen even if the other font was made for another device.
void Font::CopyFrom(const Font& other) {
  textColor = other.textColor;
  shadowColor = other.shadowColor;
  shadowDx = other.shadowDx;
  shadowDy = other.shadowDy;
  clearType = other.clearType;
  WCHAR otherFace[kFontFaceCapacity];
  std::copy(std::begin(other.face), std::end(other.face), otherFace);
  Create(otherFace, other.size, other.style, other.clearType);
}

bool Font::Create(LPCWSTR requestedFace, int requestedSize, int requestedStyle, int requestedClearType, HDC dc) {
  // The old font goes first, so a failed call leaves no handle rather than the previous one.
  handle_.reset();
  clearType = requestedClearType;
  const foundation::ScreenDC context(dc);

  LOGFONT description{};
  CopyFace(description.lfFaceName, requestedFace);
  // In 64 bits and within a LONG whose negation is one too: sizes come from files.
  const std::int64_t points = requestedSize;
  // Size 9 gives -(12 * 96 / 96) = -12 at 96 DPI and -24 at 192. A negative height asks the system
  // for a character height rather than a cell height. A size of -14 passes through unscaled.
  const std::int64_t height = points > 0 ? -((points + 3) * GetDeviceCaps(context.get(), LOGPIXELSY) / 96) : points;
  description.lfHeight = static_cast<LONG>(
      std::clamp<std::int64_t>(height, -std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()));
  description.lfWeight = (requestedStyle & kFontBold) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = (requestedStyle & kFontItalic) ? 1 : 0;
  description.lfUnderline = (requestedStyle & kFontUnderline) ? 1 : 0;
  description.lfStrikeOut = (requestedStyle & kFontStrikeOut) ? 1 : 0;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = requestedClearType ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;

  handle_.reset(CreateFontIndirect(&description));
  // Asking for Tahoma again would only repeat the failed call. The fallback changes a copy, so the
  // description still holds the requested name when it is stored below.
  if (!handle_ && !IsTahoma(description.lfFaceName)) {
    LOGFONT fallback = description;
    CopyFace(fallback.lfFaceName, u"Tahoma");
    handle_.reset(CreateFontIndirect(&fallback));
  }

  if (handle_) {
    std::copy(std::begin(description.lfFaceName), std::end(description.lfFaceName), face);
    size = requestedSize;
    style = requestedStyle;
  } else {
    std::fill(std::begin(face), std::end(face), u'\0');
    size = 0;
    style = 0;
  }
  return static_cast<bool>(handle_);
}

void Font::Recreate(int newStyle) {
  if (!handle_) return;
  WCHAR sameFace[kFontFaceCapacity];
  std::copy(std::begin(face), std::end(face), sameFace);
  // The size field holds the requested value, not the scaled height, so repeated calls do not
  // scale it twice.
  Create(sameFace, size, newStyle, clearType);
}

int Font::GetFaceName(WCHAR* buffer, int capacity) const {
  if (!buffer || capacity < 1) return 0;
  int length = 0;
  // Stops at the smaller of the buffer and the face: "Tahoma" with a capacity of 4 gives "Tah" and
  // returns 3.
  while (length < capacity - 1 && length < kFontFaceCapacity - 1 && face[length] != u'\0') {
    buffer[length] = face[length];
    ++length;
  }
  buffer[length] = u'\0';
  return length;
}

bool Font::GetTextExtent(LPCWSTR text, SIZE& extent) const {
  if (!handle_) return false;
  const foundation::ScreenDC screen;
  const foundation::SelectedObject selected(screen.get(), handle_.get());
  const int length = text ? static_cast<int>(wcslen(text)) : 0;
  extent = SIZE{};
  GetTextExtentPoint32(screen.get(), text ? text : u"", length, &extent);
  const int dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
  extent.cx += ScalePixels(4, dpiX);
  if (style & kFontDropShadow) {
    extent.cx += ScalePixels(1, dpiX);
    extent.cy += ScalePixels(1, dpiY);
  } else if (style & kFontOutline) {
    extent.cx += ScalePixels(2, dpiX);
    extent.cy += ScalePixels(2, dpiY);
  }
  return true;
}

void Font::DrawText(HDC dc, LPCWSTR text, RECT& rect, UINT format, bool transparent) const {
  if (!dc || !text) return;
  const foundation::SelectedObject selected(dc, handle_.get());
  const int previousMode = SetBkMode(dc, transparent ? TRANSPARENT : OPAQUE);
  const COLORREF previousColor = GetTextColor(dc);

  if (style & kFontDropShadow) {
    // A copy is moved, so with DT_CALCRECT the shadow's measurement does not reach the caller's
    // rectangle.
    RECT shadow = Moved(rect, shadowDx, shadowDy);
    SetTextColor(dc, shadowColor);
    ::DrawText(dc, text, -1, &shadow, format);
  } else if (style & kFontOutline) {
    // The eight places around the centre of a 3 by 3 block. The centre, (1, 1), is left for the
    // text itself, so the outline begins at the caller's corner instead of spilling over it.
    static constexpr POINT kOutline[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    SetTextColor(dc, shadowColor);
    for (const POINT& offset : kOutline) {
      RECT around = Moved(rect, offset.x, offset.y);
      ::DrawText(dc, text, -1, &around, format);
    }
    rect = Moved(rect, 1, 1);
  }
  // The text is drawn last so that it lies on top of its shadow or outline.
  SetTextColor(dc, textColor);
  ::DrawText(dc, text, -1, &rect, format);

  SetTextColor(dc, previousColor);
  SetBkMode(dc, previousMode);

  // The system measured the bare text only. At 96 DPI an outlined italic text grows by 2 + 4 = 6
  // to the right and by 2 below.
  if (format & DT_CALCRECT) {
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int margin = (style & kFontDropShadow) ? 1 : (style & kFontOutline) ? 2 : 0;
    const int italic = (style & kFontItalic) ? ScalePixels(4, dpiX) : 0;
    rect.right = foundation::Saturated(std::int64_t{rect.right} + ScalePixels(margin, dpiX) + italic);
    rect.bottom = foundation::Saturated(std::int64_t{rect.bottom} + ScalePixels(margin, dpiY));
  }
  // Undoes the step to the centre of the outline, once the rectangle has its final size.
  if (style & kFontOutline) rect = Moved(rect, -1, -1);
}
