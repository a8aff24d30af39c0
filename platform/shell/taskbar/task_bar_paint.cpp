/*
 * Draws the bar's background, start flag, title and either the time or the "ok" button into the
 * caller's device context. PaintTaskBar fills the background first, then selects the font and text
 * colour that the later text calls depend on, including the one in PaintDoneButton. Brushes, pens
 * and the font are made for each paint and held by scoped owners, so no drawing state is kept
 * between calls.
 */
#include "shell/taskbar/task_bar_paint.h"

#include <algorithm>
#include <array>

#include "ce/time.h"
#include "shell/gdi_owner.h"
#include "shell/shell_colours.h"

namespace ce::shell {
namespace {

constexpr COLORREF kStartPressedBackground = RGB(64, 112, 192);
// The flag's four panes, left to right and top to bottom.
constexpr std::array<COLORREF, 4> kFlagPanes = {RGB(232, 64, 32), RGB(96, 184, 48), RGB(32, 128, 232),
                                                RGB(248, 192, 24)};

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  const GdiOwner<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.get());
}

void PaintStartIcon(HDC dc, const RECT& box, bool pressed) {
  Fill(dc, box, pressed ? kStartPressedBackground : kTaskBarBackground);
  const int side = box.bottom - box.top;
  // For a side of 52 the inset is 13, each pane 13 and the gap 1, so panes 12 pixels wide start at
  // 13 and 26. For 26 the gap rounds to 0 and the panes touch.
  const int inset = side / 4;
  const int pane = (side - 2 * inset) / 2;
  const int gap = pane / 8;
  for (int i = 0; i < 4; ++i) {
    const int left = box.left + inset + (i % 2) * pane;
    const int top = box.top + inset + (i / 2) * pane;
    Fill(dc, RECT{left, top, left + pane - gap, top + pane - gap}, kFlagPanes[i]);
  }
}

std::array<char16_t, 32> ClockText() {
  std::array<char16_t, 32> text{};
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // A failed format leaves an empty string, so the time's place stays blank.
  if (GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, text.data(), text.size()) == 0) text[0] = 0;
  return text;
}

GdiOwner<HFONT> BarFont(int bar_height) {
  LOGFONT font{};
  // Negative asks for a character height rather than a cell height. Multiplying first keeps the
  // precision: a 52 pixel bar gives 24.
  font.lfHeight = -(bar_height * 12 / 26);
  font.lfWeight = FW_BOLD;
  return GdiOwner<HFONT>(CreateFontIndirect(&font));
}

// A framed "ok" at the right end of the time's place, filled while the stylus holds it.
void PaintDoneButton(HDC dc, const RECT& place, bool pressed) {
  const int height = place.bottom - place.top;
  const int inset = height / 6;
  // At most two bar heights: in a place 52 high and 169 wide the inset is 8 and the width 104, so
  // the frame runs from 96 to 8 pixels before the right end.
  const int width = std::min<int>(place.right - place.left, 2 * height);
  const RECT box{place.right - width + inset, place.top + inset, place.right - inset, place.bottom - inset};
  if (pressed) Fill(dc, box, kStartPressedBackground);
  const GdiOwner<HPEN> pen(CreatePen(PS_SOLID, 1, kTaskBarText));
  // Declared after the pen and so destroyed before it; GDI objects must not be deleted while
  // selected.
  const SelectedObject selected_pen(dc, pen.get());
  // A hollow brush keeps RoundRect from painting over the pressed fill.
  const SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, box.left, box.top, box.right, box.bottom, inset, inset);
  RECT text = box;
  DrawText(dc, u"ok", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

}  // namespace

void PaintTaskBar(HDC dc, const RECT& client, const TaskBarLayout& layout, const char16_t* title, bool done_button,
                  TaskBarPress pressed) {
  // Starts where the start icon ends, since PaintStartIcon fills its own square; together they
  // cover the bar.
  Fill(dc, RECT{layout.start_icon.right, client.top, client.right, client.bottom}, kTaskBarBackground);
  PaintStartIcon(dc, layout.start_icon, pressed == TaskBarPress::kStart);
  const GdiOwner<HFONT> font = BarFont(client.bottom - client.top);
  const SelectedObject selected(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTaskBarText);
  RECT title_rect = layout.title;
  DrawText(dc, title, -1, &title_rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
  if (done_button) {
    PaintDoneButton(dc, layout.clock, pressed == TaskBarPress::kDone);
    return;
  }
  auto clock = ClockText();
  RECT clock_rect = layout.clock;
  // Takes off the quarter height that the layout adds as a margin: at 52 high, 169 pixels become
  // the 156 meant for the text.
  clock_rect.right -= (client.bottom - client.top) / 4;
  DrawText(dc, clock.data(), -1, &clock_rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

}  // namespace ce::shell
