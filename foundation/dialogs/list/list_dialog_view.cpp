// LDialog on screen: the list and its column, the title band, and the painting of each row.
#include <aygshell.h>
#include <commctrl.h>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/handles/gdi_handles.h"

namespace {

using foundation::dialogs::ScaleX;
using foundation::dialogs::ScaleY;

// GetWindowRect answers in screen coordinates. Mapping from a null window means from the screen,
// and the count of 2 treats the RECT as its two corner points.
RECT ClientRectOf(HWND control, HWND parent) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const foundation::UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.get());
}

}  // namespace

void LDialog::BindControls() { list = GetDlgItem(hwnd, kListDialogList); }

// Fills the list from the rows added so far, then fits the column, once the items can decide
// whether a scroll bar takes some of the width.
void LDialog::OnInitDialog() {
  // The painted band is the title a person reads here; the task bar shows the window's.
  SetWindowText(hwnd, title.c_str());
  listShown = true;
  AddAnchor(list, kAnchorFill);
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    // The item text stays empty because DrawRow paints from the row itself.
    item.pszText = const_cast<LPWSTR>(u"");
    // The item borrows the row that rows owns, and drawing gets the pointer back as itemData.
    // Growing or sorting the vector does not move the LDialogRow, but an item must not outlive its
    // row.
    item.lParam = reinterpret_cast<LPARAM>(rows[i].get());
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  FitColumn();
  SHDoneButton(hwnd, SHDB_SHOW);
}

void LDialog::FitColumn() {
  // WM_SIZE also calls this, and list is null until BindControls has run.
  if (!list) return;
  // The client area is the list's window less its vertical scroll bar when it shows one.
  RECT client{};
  GetClientRect(list, &client);
  const int width = client.right - client.left;
  // The column is replaced to take the new width. On the first call there is none to delete, and
  // the message simply fails.
  SendMessage(list, LVM_DELETECOLUMN, 0, 0);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

// BeginPaint and EndPaint must run even when little is drawn, since they validate the window;
// otherwise WM_PAINT would keep coming. The band reaches down to the list's top edge, or over the
// whole client area without a list.
void LDialog::PaintTitle() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  const int bandBottom = list ? ClientRectOf(list, hwnd).top : client.bottom;
  foundation::dialogs::DrawTitleBand(dc, paint.rcPaint, client.right, bandBottom, titleFont, title);
  EndPaint(hwnd, &paint);
}

// A plain row is 30 units high and a header adds 15: 30 and 45 pixels at 96 dpi, 60 and 90 at 192.
// A null itemData gets the plain height. The 15 must match the band height in DrawRow.
void LDialog::MeasureRow(MEASUREITEMSTRUCT& measure) const {
  const auto* row = reinterpret_cast<const LDialogRow*>(measure.itemData);
  int height = ScaleY(30);
  if (row && !row->header.empty()) height += ScaleY(15);
  measure.itemHeight = static_cast<UINT>(height);
}

// Null means that the kind has no picture, and DrawRow then skips it. std::get relies on check and
// radio rows holding a bool, as LDialogRow::Make sets them up.
const DibImage* LDialog::RowPicture(const LDialogRow& row) const {
  switch (row.kind) {
    case kRowButton:
    case kRowChoice: return &pictures[kSubItem];
    case kRowCheck: return &pictures[std::get<bool>(row.value) ? kChecked : kUnchecked];
    case kRowRadio: return &pictures[std::get<bool>(row.value) ? kRadioChecked : kRadioUnchecked];
    default: return nullptr;
  }
}

void LDialog::DrawRowText(HDC dc, const LDialogRow& row, const RECT& rowRect, const RECT& content) {
  const int s4 = ScaleX(4);
  const bool twoLines =
      row.kind == kRowChoice || row.kind == kRowText || row.kind == kRowPath || row.kind == kRowCustomAction;
  if (twoLines) {
    // The space below the header is halved, label above and value below. For a headed row from 0
    // to 45 at 96 dpi, content starts at 15 and middle is 30, so the label gets 15 to 30 and the
    // value 30 to 45.
    const int middle = content.top + (content.bottom - content.top) / 2;
    RECT label{rowRect.left + s4, content.top, rowRect.right, middle};
    // Without DT_NOPREFIX an & in the label is read as a prefix mark rather than drawn, so of the
    // two-line kinds only a choice label shows it as written.
    const UINT prefix = row.kind == kRowChoice ? DT_NOPREFIX : 0;
    labelFont.DrawText(dc, row.label.c_str(), label, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | prefix, true);
    std::u16string shown;
    if (const auto* choice = std::get_if<ChoiceValue>(&row.value)) {
      // A choice without a valid selection leaves its value line empty; HasSelection also guards
      // the index.
      if (choice->HasSelection()) shown = choice->options[static_cast<std::size_t>(choice->selected)].text;
    } else if (const auto* text = std::get_if<std::u16string>(&row.value)) {
      shown = *text;
    } else if (const auto* path = std::get_if<PathValue>(&row.value)) {
      shown = path->path;
    }
    RECT value{rowRect.left + 2 * s4, middle, rowRect.right, rowRect.bottom};
    valueFont.DrawText(dc, shown.c_str(), value, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                       true);
    return;
  }
  int right = rowRect.right;
  // Keeps a wrapped label clear of the box or radio picture at the right edge.
  if (row.kind == kRowCheck || row.kind == kRowRadio) right -= imageColumnWidth;
  RECT measured{rowRect.left + s4, 0, right, 0};
  // DT_VCENTER works for single lines only, so a label that may wrap is measured first and centred
  // by hand. In a row from 0 to 30, text 16 high starts at 7 and ends at 23. Both calls need the
  // same width and wrapping flags, or the measured height would not fit the drawn text.
  labelFont.DrawText(dc, row.label.c_str(), measured, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT, true);
  const int height = measured.bottom - measured.top;
  const int top = rowRect.top + (rowRect.bottom - rowRect.top - height) / 2;
  RECT label{rowRect.left + s4, top, right, top + height};
  labelFont.DrawText(dc, row.label.c_str(), label, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX, true);
}

void LDialog::DrawRow(const DRAWITEMSTRUCT& draw) {
  auto* row = reinterpret_cast<LDialogRow*>(draw.itemData);
  if (!row) return;
  // The derived dialog paints the whole row, including background, header and selection.
  if (row->kind == kRowCustomDrawn) {
    DrawCustomRow(row->id, draw);
    return;
  }
  const HDC dc = draw.hDC;
  const RECT& rect = draw.rcItem;
  // A note can be selected in the list but is painted as if it were not.
  const bool selected = (draw.itemState & ODS_SELECTED) && row->kind != kRowNote;
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  if (selected) {
    FillSolid(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
    // The rows share these fonts, so both branches set the colours; a row would otherwise inherit
    // those of the row drawn before it.
    labelFont.textColor = valueFont.textColor = row->enabled ? GetSysColor(COLOR_HIGHLIGHTTEXT) : grey;
  } else {
    FillSolid(dc, rect, GetSysColor(COLOR_WINDOW));
    labelFont.textColor = valueFont.textColor = row->enabled ? GetSysColor(COLOR_WINDOWTEXT) : grey;
    // A one-pixel line along the bottom edge separates unselected rows.
    FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, grey);
  }
  RECT content = rect;
  if (!row->header.empty()) {
    RECT band{rect.left, rect.top, rect.right, rect.top + ScaleY(15)};
    // Painted over the background, so the header band stays grey even when the row is highlighted.
    FillSolid(dc, band, grey);
    band.left += ScaleX(4);
    headerFont.DrawText(dc, row->header.c_str(), band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
    content.top = band.bottom;
  }
  DrawRowText(dc, *row, rect, content);
  if (const DibImage* picture = RowPicture(*row); picture && picture->IsLoaded()) {
    const int top = rect.top + (rect.bottom - rect.top - picture->Height()) / 2;
    picture->Draw(dc, rect.right - imageColumnWidth, top, true);
  }
}

LRESULT LDialog::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      FitColumn();
      break;
    case WM_ACTIVATE:
      SHDoneButton(hwnd, SHDB_SHOW);
      break;
    case WM_PAINT:
      PaintTitle();
      break;
    case WM_CLOSE:
      // Ends the state that OnInitDialog began.
      listShown = false;
      break;
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // The control id keeps other owner-drawn controls of a derived dialog out of the row code,
      // which casts itemData to a row.
      if (draw && draw->CtlID == kListDialogList) DrawRow(*draw);
      break;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure && measure->CtlID == kListDialogList) MeasureRow(*measure);
      break;
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      // The Enter key on the list acts like a tap on the marked row.
      if (note && note->hwndFrom == list && (note->code == NM_CLICK || note->code == NM_RETURN)) Tap();
      break;
    }
    default:
      break;
  }
  return 0;
}
