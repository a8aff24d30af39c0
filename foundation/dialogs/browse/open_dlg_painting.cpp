// OpenDlg's painting: the title band above the list and the owner-drawn rows.
#include <algorithm>

#include "foundation/dialogs/browse/open_dlg.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/handles/gdi_handles.h"

using foundation::dialogs::ScaleX;
using foundation::dialogs::ScaleY;

// The icon's height plus a scaled margin, of which DrawRow puts one unit above the icon.
// LoadVisibleIcons counts rows by the same height that WM_MEASUREITEM reports, so the two must
// stay in step.
int OpenDlg::RowHeight() const { return GetSystemMetrics(SM_CYICON) + ScaleY(2); }

std::u16string OpenDlg::Title() const {
  if (source == Source::kInstalledPrograms) return u"Installed Applications";
  if (source == Source::kApplets) return u"Control Panel Applets";
  // Files and the registry share this case: a registry position is also text whose last name can
  // serve as title.
  return FolderTitle(currentFolder);
}

void OpenDlg::SizeColumn() {
  // A size message can come before BindControls has found the list.
  if (!list) return;
  RECT client{};
  GetClientRect(list, &client);
  SendMessage(list, LVM_DELETECOLUMN, 0, 0);
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  // Leaves room for the vertical scroll bar, so that its appearance doesn't bring up a horizontal
  // one. A very narrow list gets a width of 0, not a negative one.
  column.cx = std::max(0, static_cast<int>(client.right - client.left) - GetSystemMetrics(SM_CXVSCROLL));
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

void OpenDlg::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_STATIC));
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT listRect{};
  GetWindowRect(list, &listRect);
  POINT listTop{listRect.left, listRect.top};
  // GetWindowRect gives screen coordinates, while the line and title are drawn in the dialog's.
  // The line then lies one pixel above the list.
  ScreenToClient(hwnd, &listTop);
  const int lineY = listTop.y - 1;
  {
    const foundation::UniquePen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT)));
    const foundation::SelectedObject selected(dc, pen.get());
    MoveToEx(dc, client.left, lineY, nullptr);
    LineTo(dc, client.right, lineY);
  }
  // The band stands on the line: with a scaled height of 14 and the line at 40, the title is
  // centred between 26 and 40.
  RECT band{ScaleX(8), lineY - ScaleY(14), client.right, lineY};
  titleFont.textColor = GetSysColor(COLOR_STATICTEXT);
  const std::u16string title = Title();
  titleFont.DrawText(dc, title.c_str(), band, DT_LEFT | DT_SINGLELINE | DT_VCENTER, true);
  EndPaint(hwnd, &paint);
}

void OpenDlg::DrawRow(const DRAWITEMSTRUCT& draw) {
  // itemID is unsigned, so the -1 sent for an empty list becomes a huge number and is refused here
  // as well.
  if (draw.itemID >= rows.size()) return;
  const Row& row = rows[draw.itemID];
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  HDC dc = draw.hDC;
  FillRect(dc, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int iconX = draw.rcItem.left + ScaleX(4);
  const int iconY = draw.rcItem.top + ScaleY(1);
  if (row.applet) {
    if (row.applet->icon >= 0) ImageList_Draw(appletImages, row.applet->icon, dc, iconX, iconY, ILD_TRANSPARENT);
  } else if (row.image >= 0) {
    ImageList_Draw(fileImages, row.image, dc, iconX, iconY, ILD_TRANSPARENT);
  } else if (row.image == kImageNotLoaded && !scrolling) {
    // Catches rows that came into view without a WM_VSCROLL, for example by the arrow keys. The
    // icon appears with the repaint this causes. During scrolling the row stays without an icon
    // until the hook loads it. The call changes images but not the number of rows, so `row` stays
    // valid.
    LoadVisibleIcons();
  }
  RECT text = draw.rcItem;
  // Four units before the icon and four after it, in line with iconX.
  text.left += GetSystemMetrics(SM_CXICON) + ScaleX(8);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // DT_NOPREFIX shows an "&" in a file name as it is, instead of underlining the next letter.
  DrawText(dc, row.display.c_str(), static_cast<int>(row.display.size()), &text,
           DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT OpenDlg::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      SizeColumn();
      return 0;
    case WM_PAINT:
      Paint();
      return TRUE;
    case WM_MEASUREITEM: {
      auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure.CtlID != kOpenList) return FALSE;
      measure.itemHeight = static_cast<UINT>(RowHeight());
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw.CtlID != kOpenList) return FALSE;
      DrawRow(draw);
      return TRUE;
    }
    case WM_NOTIFY:
      return Notify(*reinterpret_cast<const NMHDR*>(lParam));
    default:
      return 0;
  }
}
