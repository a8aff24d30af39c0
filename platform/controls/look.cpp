/*
 * Supplies the colours, sizes, fonts and drawing steps that controls paint with, and two ways for
 * a control to talk to its parent. Sizes go through Scale, and colours are fetched from the system
 * on each call, while the two dialog fonts are made once and kept. The drawing helpers build on
 * FillSolid and work on the caller's DC, putting back the background colour or mode they change;
 * text colours stay set.
 */
#include "controls/look.h"

#include <mutex>

#include "gdi/stock_objects.h"
#include "gwes/screen/display_config.h"

namespace ce::controls {
namespace {

constexpr int kDialogPointSize = 8;

// Adding 36, half of 72, rounds the division to the nearest pixel: at 96 DPI (8 * 96 + 36) / 72
// gives 11, where plain division would cut 10.67 down to 10.
HFONT MakeDialogFont(LONG weight) {
  LOGFONT font{};
  // Negative: the character height, which is what a point size means.
  font.lfHeight = -((kDialogPointSize * gdi::ScreenDpi() + 36) / 72);
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  const std::u16string_view face = u"Tahoma";
  // copy writes no terminator; the zeroed LOGFONT supplies it.
  face.copy(font.lfFaceName, face.size());
  return CreateFontIndirect(&font);
}

}  // namespace

LookColours Colours() {
  return {
      .window = GetSysColor(COLOR_WINDOW),
      .text = GetSysColor(COLOR_WINDOWTEXT),
      .frame = GetSysColor(COLOR_WINDOWFRAME),
      .face = GetSysColor(COLOR_BTNFACE),
      .highlight = GetSysColor(COLOR_HIGHLIGHT),
      .highlight_text = GetSysColor(COLOR_HIGHLIGHTTEXT),
      .disabled_text = GetSysColor(COLOR_GRAYTEXT),
      .shadow = GetSysColor(COLOR_BTNSHADOW),
  };
}

int Scale(int pixels_at_96) { return gwes::ScaleForDpi(pixels_at_96); }

int FrameWidth() { return Scale(1); }
int CheckBoxSize() { return Scale(12); }
int TextMargin() { return Scale(2); }

HFONT DialogFont() {
  // Made on the first call at the DPI of that moment, and shared by all callers from then on.
  static const HFONT font = MakeDialogFont(FW_NORMAL);
  return font;
}

HFONT DialogBoldFont() {
  static const HFONT font = MakeDialogFont(FW_BOLD);
  return font;
}

HFONT ControlFont(HWND control) {
  auto* font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
  return font ? font : DialogFont();
}

// An opaque ExtTextOut with no characters paints just the rectangle in the background colour, so
// no brush has to be made and freed.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  const COLORREF old = SetBkColor(dc, colour);
  ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

void DrawFrame(HDC dc, const RECT& rect, COLORREF colour) {
  const int w = FrameWidth();
  FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + w}, colour);
  FillSolid(dc, {rect.left, rect.bottom - w, rect.right, rect.bottom}, colour);
  // The sides start below the top strip and stop above the bottom one, so no corner is painted
  // twice: with a width of 1 and a rect 20 high they run from 1 to 19.
  FillSolid(dc, {rect.left, rect.top + w, rect.left + w, rect.bottom - w}, colour);
  FillSolid(dc, {rect.right - w, rect.top + w, rect.right, rect.bottom - w}, colour);
}

void DrawFocus(HDC dc, const RECT& rect) { DrawFocusRect(dc, &rect); }

void FillSelection(HDC dc, const RECT& rect) { FillSolid(dc, rect, Colours().highlight); }

// An enabled control's text takes the colour already set on the DC, so the caller selects colour
// and font first. The length is passed on because a string_view need not end in a null.
void DrawControlText(HDC dc, std::u16string_view text, RECT rect, UINT format, bool enabled) {
  if (!enabled) SetTextColor(dc, Colours().disabled_text);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  DrawText(dc, text.data(), static_cast<int>(text.size()), &rect, format);
  SetBkMode(dc, old_mode);
}

HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlcolor_message) {
  const LookColours colours = Colours();
  // The defaults go in before the parent is asked, so that colours the parent sets in its handler
  // win.
  SetTextColor(dc, colours.text);
  SetBkColor(dc, colours.window);
  const HWND parent = GetParent(control);
  if (parent) {
    const LRESULT brush =
        SendMessage(parent, ctlcolor_message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    if (brush) return reinterpret_cast<HBRUSH>(brush);
  }
  // A system brush, which the caller must not delete.
  return GetSysColorBrush(COLOR_WINDOW);
}

void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  const auto id = static_cast<WORD>(GetDlgCtrlID(control));
  // Sent, not posted: the parent's handler has finished when this returns, and may have changed or
  // destroyed the control.
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

}  // namespace ce::controls
