// TabPages on screen: the header band with its title and the owner-drawn rows.
#include <string>

#include "dialogs/tabs/tab_pages.h"
#include "engine/tabbar/tab_notifier.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/handles/gdi_handles.h"

namespace {

using foundation::dialogs::ScaleX;
using foundation::dialogs::ScaleY;

// DT_NOPREFIX keeps an "&" in a page name visible, and a name too long for the row ends in an
// ellipsis.
constexpr UINT kLineFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The brush is held until the fill is done and released on return, so repeated row drawing does
// not pile up GDI objects.
void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const foundation::UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.get());
}

}  // namespace

// BeginPaint and EndPaint must stay paired: they mark the area as painted, without which the
// window would keep receiving WM_PAINT.
void TabPages::PaintHeader() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  // Used when there is no list; otherwise the band ends at the top of the list.
  int bandBottom = client.bottom;
  if (list_) {
    RECT listRect{};
    GetWindowRect(list_, &listRect);
    // GetWindowRect answers in screen coordinates, while the band is drawn in client ones; the 2
    // converts both corners.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&listRect), 2);
    bandBottom = listRect.top;
  }
  foundation::dialogs::DrawTitleBand(dc, paint.rcPaint, client.right, bandBottom, headerFont_, u"Pages");
  EndPaint(hwnd, &paint);
}

void TabPages::MeasureRow(MEASUREITEMSTRUCT& measure) const { measure.itemHeight = static_cast<UINT>(ScaleY(30)); }

void TabPages::DrawRow(const DRAWITEMSTRUCT& draw) {
  const int index = static_cast<int>(draw.itemID);
  // An item id of -1, or one beyond the records, draws nothing.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  const Row& row = *rows_[static_cast<std::size_t>(index)];
  const HDC dc = draw.hDC;
  const RECT& rect = draw.rcItem;
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillSolid(dc, rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The font object is shared by the rows, so its colour must be set on each draw or the last
  // row's would carry over.
  listFont_.textColor = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);

  // Without a picture the space stays blank; the text starts at the same place, so names line up.
  if (row.thumbnail.IsLoaded()) {
    row.thumbnail.DrawStretched(dc, rect.left + ScaleX(2), rect.top + ScaleY(7), ScaleX(16), ScaleY(16), 0, 0, -1, -1,
                                true);
  }
  // Each line is centred in the upper half of the row; the notifier's line lies 13 pixels lower.
  const int half = (rect.bottom - rect.top) / 2;
  RECT name{rect.left + ScaleX(20), rect.top, rect.right, rect.top + half};
  listFont_.DrawText(dc, row.tab.pageName.c_str(), name, kLineFormat, true);
  const std::u16string notifier = std::u16string(u"Notifier: ") + TabNotifierName(row.tab.notifier);
  RECT kind{rect.left + ScaleX(28), rect.top + ScaleY(13), rect.right, rect.top + ScaleY(13) + half};
  listFont_.DrawText(dc, notifier.c_str(), kind, kLineFormat, true);
}
