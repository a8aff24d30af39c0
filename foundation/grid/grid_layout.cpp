/*
 * Works out the sizes and positions that painting, scrolling and hit testing share. Row height
 * comes from the font and the image list, and the visible row count and scroll range are derived
 * from it. RowAt goes the other way, from a point to a row, using the rectangles stored by the
 * last paint.
 */
#include <algorithm>

#include "foundation/grid/grid_state.h"
#include "foundation/handles/gdi_handles.h"

namespace foundation::grid {
namespace {

// The right and bottom edges are excluded, so a point on the border of two rows belongs to the
// lower one.
bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

int ScreenDpi() {
  ScreenDC screen;
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

HIMAGELIST MakeImageList(int view, COLORREF background) {
  int width = GetSystemMetrics(SM_CXSMICON);
  int height = GetSystemMetrics(SM_CYSMICON);
  if (view == kLargeIcons) width = height = ScalePixels(32, ScreenDpi());
  HIMAGELIST list = ImageList_Create(width, height, ILC_MASK | ILC_COLOR16, 0, 8);
  ImageList_SetBkColor(list, background);
  return list;
}

void MakeFont(GridExState& state) { state.font.Create(u"Tahoma", 6, 0, 1); }

int RowHeight(const GridExState& state) {
  SIZE text{};
  state.font.GetTextExtent(u"W", text);
  int icon_width = 0, icon_height = 0;
  if (state.imageList) ImageList_GetIconSize(state.imageList, &icon_width, &icon_height);
  // The taller of text and icon decides, with the icon given 2 scaled pixels of extra space.
  return std::max<int>(text.cy, icon_height + ScalePixels(2, ScreenDpi()));
}

int VisibleRows(HWND hwnd, const GridExState& state) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int height = RowHeight(state);
  // Only whole rows count: 110 pixels with rows 20 high gives 5.
  return height > 0 ? (client.bottom - client.top) / height : 0;
}

void UpdateScrollRange(HWND hwnd, GridExState& state) {
  // Showing or hiding the bar changes the client area, which sends WM_SIZE and leads back here;
  // the flag stops that recursion.
  if (state.updatingScroll) return;
  state.updatingScroll = true;
  const int height = RowHeight(state);
  // One row more than the content, to match the row OnVScroll takes off. With 10 rows of 20 and 4
  // visible, the range is 220 and the page 80, so the last position is 220 - 80 + 1 = 141, which
  // gives top row 6 and shows rows 6 to 9.
  const int range = height * (state.rows() + 1);
  const int page = height * VisibleRows(hwnd, state);
  const bool has_bar = (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (page < range) {
    if (!has_bar) ShowScrollBar(hwnd, SB_VERT, TRUE);
    info.nMin = 0;
    info.nMax = range;
    info.nPage = static_cast<UINT>(page);
    info.nPos = 0;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  } else if (has_bar) {
    info.fMask = SIF_POS;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    ShowScrollBar(hwnd, SB_VERT, FALSE);
  }
  state.updatingScroll = false;
}

int RowAt(const GridExState& state, POINT point) {
  // Rows above the top row still hold rectangles from earlier paints, so the search must not start
  // at 0. A row that was never painted has an empty rectangle and matches no point.
  for (int row = std::max(0, state.topRow); row < state.rows(); ++row)
    if (Contains(state.items[row].rectangle, point)) return row;
  return -1;
}

}  // namespace foundation::grid
