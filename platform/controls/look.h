// The Windows Mobile look shared by every standard control: flat, one-pixel frames in the system
// colours, the dialog font (Tahoma 8 pt at the screen's DPI), and sizes designed at 96 DPI scaled
// to the screen.
#pragma once

#include <string_view>

#include "ce/gdi.h"
#include "ce/window.h"

namespace ce::controls {

// Colours, read from the system colours each time so a scheme change shows at the next paint.
struct LookColours {
  COLORREF window;          // control and dialog background
  COLORREF text;            // text on the background
  COLORREF frame;           // one-pixel frame of edits, lists, buttons
  COLORREF face;            // pressed button face
  COLORREF highlight;       // selection background
  COLORREF highlight_text;  // selected text
  COLORREF disabled_text;   // text of a disabled control
  COLORREF shadow;          // group box line, scroll bar track
};
LookColours Colours();

// Pixels at the screen's DPI for a size designed at 96 DPI.
int Scale(int pixels_at_96);

// Sizes designed at 96 DPI and scaled.
int FrameWidth();    // the frame of a bordered control: 1 pixel at 96 DPI
int CheckBoxSize();  // the square of a check box or the circle of a radio button: 12 at 96
int TextMargin();    // inner margin between a frame and its text: 2 at 96

// The dialog font, Tahoma 8 pt at the screen's DPI; owned by the process, never deleted.
HFONT DialogFont();
// The same face in bold (the default push button, titles).
HFONT DialogBoldFont();

// The control's font: WM_SETFONT's, else the dialog font.
HFONT ControlFont(HWND control);

// The flat frame: a rectangle outline of FrameWidth() in the given colour, inside rect.
void DrawFrame(HDC dc, const RECT& rect, COLORREF colour);
// The dotted focus rectangle inside rect.
void DrawFocus(HDC dc, const RECT& rect);
// rect shrunk by dx on the left and right and dy at the top and bottom.
inline RECT Inset(const RECT& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}
inline bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Fills rect with a solid colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// The selection: highlight background; the caller draws text in Colours().highlight_text.
void FillSelection(HDC dc, const RECT& rect);
// Text in the control's font and colour (grey when disabled), with DrawText formats.
void DrawControlText(HDC dc, std::u16string_view text, RECT rect, UINT format, bool enabled);

// Asks the parent for the control's brush (WM_CTLCOLORSTATIC, EDIT, BTN, LISTBOX, ...), which may
// also set the DC's text and background colours. Without an answer: the window colour, and the
// DC's colours set to the look's defaults.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlcolor_message);

// Tells the parent: WM_COMMAND with the control's id and a notification code.
void NotifyParent(HWND control, WORD code);

}  // namespace ce::controls
