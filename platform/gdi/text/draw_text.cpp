// DrawText: lays the text out in the rectangle and draws it line by line.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "ce/errors.h"
#include "gdi/paint.h"
#include "gdi/text/text_clip.h"
#include "gdi/text/text_layout.h"
#include "gdi/text/text_run.h"

using namespace ce::gdi;

namespace {

// One line at (x, y) in logical coordinates, its tabs moving the pen to the next stop.
void DrawLine(DeviceContext& dc, const Font& font, const TextLine& line, int x, int y, int tab_width) {
  const FaceMetrics& m = font.face().metrics();
  // The background goes down first, across the full width of the line with its tab gaps, because
  // the glyphs are painted over it.
  if (dc.state.bk_mode == OPAQUE) FillSolid(dc, dc.ToTarget(RECT{x, y, x + line.width, y + m.height()}), dc.state.bk_colour);
  const std::u16string_view text = line.text;
  if (tab_width <= 0) {
    DrawRun(dc, font, text, dc.ToTargetX(x), dc.ToTargetY(y), nullptr, line.underline,
            line.underline >= 0 ? line.underline + 1 : -1);
    return;
  }
  // The pen counts from the start of the line, not from the rectangle, so tab stops move with a
  // centred or right-aligned line.
  int pen = 0;
  std::size_t start = 0;
  // Running i up to size() itself lets the stretch after the last tab be drawn like the others.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\t') continue;
    // The underline index belongs to the whole line and must be rebased for each piece: in
    // "ab\tcd" index 4 falls in the piece starting at 3 and becomes 1.
    const int mark = line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(i)
                         ? line.underline - static_cast<int>(start) : -1;
    pen += DrawRun(dc, font, text.substr(start, i - start), dc.ToTargetX(x + pen), dc.ToTargetY(y), nullptr, mark,
                   mark >= 0 ? mark + 1 : -1);
    // A pen already on a stop moves to the next one: with stops every 48 pixels, 40 goes to 48 and
    // 48 goes to 96.
    if (i < text.size()) pen = (pen / tab_width + 1) * tab_width;
    start = i + 1;
  }
}

}  // namespace

extern "C" int DrawText(HDC handle, LPCWSTR text, int length, LPRECT rect, UINT format) {
  auto dc = LookupDc(handle);
  if (!dc) return 0;
  if (!rect || (!text && length != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Font* font = DcFont(*dc);
  if (!font) return 0;
  // Laid out and drawn in clamped coordinates, so that the sizes and centres of a rectangle
  // reaching the ends of the range cannot overflow; what lies beyond the clamp is never shown.
  const RECT area{ClampCoordinate(rect->left), ClampCoordinate(rect->top), ClampCoordinate(rect->right),
                  ClampCoordinate(rect->bottom)};
  const std::u16string_view source = length < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(length));
  SizedFace& face = font->face();
  const FaceMetrics& m = face.metrics();
  const int line_height = m.height() + ((format & DT_EXTERNALLEADING) ? m.external_leading : 0);
  // Stops are eight average characters apart; the floor of 1 keeps the later division by tab_width
  // away from zero.
  const int tab_width = 8 * std::max(1, m.average_width);
  const auto lines = LayoutText(face, source, LayoutRules{format, area.right - area.left, tab_width});
  const int tabs = (format & DT_EXPANDTABS) ? tab_width : 0;
  const int height = static_cast<int>(lines.size()) * line_height;

  // Measuring draws nothing and changes just the right and bottom edges. They are added to the
  // caller's own left and top in 64 bits, then held to the range of LONG.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    const auto edge = [](std::int64_t v) {
      return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    };
    rect->right = edge(std::int64_t{rect->left} + widest);
    rect->bottom = edge(std::int64_t{rect->top} + height);
    return height;
  }

  int y = area.top;
  if (format & DT_SINGLELINE) {
    // A line taller than the rectangle gets a negative offset and sticks out on both sides: 20
    // pixels in 10 start 5 above the top.
    if (format & DT_VCENTER) y = area.top + (area.bottom - area.top - line_height) / 2;
    else if (format & DT_BOTTOM) y = area.bottom - line_height;
  }
  // Declared outside the condition so that the clip lasts through the drawing loop.
  std::optional<ScopedTextClip> clip;
  if (!(format & DT_NOCLIP)) clip.emplace(*dc, area);
  for (const TextLine& line : lines) {
    int x = area.left;
    if (format & DT_CENTER) x = area.left + (area.right - area.left - line.width) / 2;
    else if (format & DT_RIGHT) x = area.right - line.width;
    DrawLine(*dc, *font, line, x, y, tabs);
    y += line_height;
  }
  // The result runs from the rectangle's top to the bottom of the text, offset included: a 16
  // pixel line centred in 40 starts at 12 and gives 28.
  return (y - area.top) > 0 ? y - area.top : height;
}
