/*
 * Paints the visible rows into an off-screen bitmap and copies the invalid part to the window in
 * one step, which avoids flicker. Rows whose data is still missing are requested from the parent
 * on the way. Each painted row also records its rectangle, which RowAt and InvalidateRow depend on
 * afterwards.
 */
#include <algorithm>

#include "foundation/drawing/gradients.h"
#include "foundation/grid/grid_state.h"
#include "foundation/handles/gdi_handles.h"

namespace foundation::grid {
namespace {

// COLORREF keeps blue in the high byte, so the top colour is red 0x63, green 0x7B, blue 0xFF.
constexpr COLORREF kSelectedTop = 0xFF7B63;
constexpr COLORREF kSelectedBottom = 0x9C2942;

bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What every row of one paint shares.
struct PaintTools {
  int dpi;
  HBRUSH background;
};

void PaintRow(HWND hwnd, GridExState& state, HDC dc, const PaintTools& tools, int row, const RECT& rect) {
  // In small-icon view an owner-data row is requested once and then kept until its filled flag is
  // reset. In large-icon view the parent is asked again at every paint, whoever holds the rows.
  if ((state.ownerData && !state.items[row].filled) || state.view == kLargeIcons) FillRow(hwnd, state, row);
  GridExItem& item = state.items[row];
  if (item.selected) {
    DrawGradient(dc, rect, kSelectedTop, kSelectedBottom, true);
  } else {
    FillRect(dc, &rect, tools.background);
  }
  // DrawFocusRect inverts the pixels under it, so the row's background has to be there first.
  if (row == state.focusRow) DrawFocusRect(dc, &rect);
  item.rectangle = rect;
  const int dpi = tools.dpi;
  int icon_width = 0, icon_height = 0;
  if (state.imageList) {
    ImageList_GetIconSize(state.imageList, &icon_width, &icon_height);
    if (item.image != -1)
      ImageList_Draw(state.imageList, item.image, dc, ScalePixels(2, dpi), rect.top, ILD_TRANSPARENT);
  }
  RECT text = rect;
  // Measured from the window's left edge, which works because OnPaint gives rows a left of 0.
  // Without an image list the icon width is 0 and the text moves left.
  text.left = icon_width + ScalePixels(4, dpi);
  state.font.textColor = item.selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : state.textColor;
  state.font.DrawText(dc, item.text.c_str(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true);
}

}  // namespace

void OnPaint(HWND hwnd, GridExState& state) {
  PAINTSTRUCT paint{};
  HDC window_dc = BeginPaint(hwnd, &paint);
  if (!window_dc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  UniqueBitmap buffer(CreateCompatibleBitmap(window_dc, client.right, client.bottom));
  if (buffer) {
    BitmapContext dc(buffer.get(), window_dc);
    UniqueBrush background(CreateSolidBrush(state.backgroundColor));
    // WM_ERASEBKGND erases nothing, so the area below the last row gets its background here.
    FillRect(dc.get(), &paint.rcPaint, background.get());
    const PaintTools tools{GetDeviceCaps(window_dc, LOGPIXELSY), background.get()};
    SelectedObject font(dc.get(), state.font.GetHandle());
    const int height = RowHeight(state);
    int y = 0;
    // Rows outside the invalid area are not drawn but still advance y, which keeps later rows in
    // place. A row cut off by the bottom edge is still painted.
    for (int row = std::max(0, state.topRow); row < state.rows() && y < client.bottom; ++row, y += height) {
      const RECT rect{0, y, client.right, y + height};
      if (Meets(rect, paint.rcPaint)) PaintRow(hwnd, state, dc.get(), tools, row, rect);
    }
    BitBlt(window_dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
           paint.rcPaint.bottom - paint.rcPaint.top, dc.get(), paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
  }
  // Must run even when the bitmap could not be made, because BeginPaint has to be paired with it.
  EndPaint(hwnd, &paint);
}

void InvalidateRow(HWND hwnd, const GridExState& state, int row) {
  if (row < 0 || row >= state.rows()) return;
  // A row that has not been painted yet has an empty rectangle, so nothing is invalidated for it.
  InvalidateRect(hwnd, &state.items[row].rectangle, FALSE);
}

}  // namespace foundation::grid
