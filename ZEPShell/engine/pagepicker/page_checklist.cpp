/*
 * Shows named pages with check boxes in a list view and reads them back as name and checked pairs.
 * The control itself holds the data: filling replaces its rows, moving a row rewrites them in
 * place, and reading collects names and checks in the order shown. PrepareChecklist has to come
 * first, since it turns on the check boxes and makes the column.
 */
#include "engine/pagepicker/page_checklist.h"

#include <array>

#include <commctrl.h>

namespace {

// The list view's state images: 1 unchecked, 2 checked.
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;
constexpr int kNameCapacity = 260;

void InsertRow(HWND list, int index, const PageRow& row) {
  // LVITEM takes a pointer to writable text, so the name is copied first.
  std::u16string name = row.first;
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = name.data();
  const int inserted = static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  if (inserted < 0) return;
  // The check is set in a second step, on the index the list returned, because a list with check
  // boxes gives a newly inserted row the unchecked image.
  LVITEM state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = INDEXTOSTATEIMAGEMASK(row.second ? kCheckedImage : kUncheckedImage);
  SendMessage(list, LVM_SETITEMSTATE, inserted, reinterpret_cast<LPARAM>(&state));
}

PageRow RowAt(HWND list, int index) {
  // Zeroed, so a failed read gives an empty name; a name too long for the buffer comes back cut.
  std::array<WCHAR, kNameCapacity> text{};
  LVITEM item{};
  item.iSubItem = 0;
  item.pszText = text.data();
  item.cchTextMax = kNameCapacity - 1;
  SendMessage(list, LVM_GETITEMTEXT, index, reinterpret_cast<LPARAM>(&item));
  const auto state = static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, index, LVIS_STATEIMAGEMASK));
  // The image index sits in bits 12 to 15 of the state: checked is 2 shifted by 12, or 0x2000.
  return {text.data(), (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kCheckedImage)};
}

}  // namespace

void PrepareChecklist(HWND list) {
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  FitChecklistColumn(list);
}

void FitChecklistColumn(HWND list) {
  if (!list) return;
  // Removing the old column first keeps the list at one column however often it is refitted; on a
  // new list this simply fails.
  SendMessage(list, LVM_DELETECOLUMN, 0, 0);
  RECT client{};
  GetClientRect(list, &client);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = client.right - client.left;
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

void FillChecklist(HWND list, const std::vector<PageRow>& rows) {
  SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
  int index = 0;
  for (const PageRow& row : rows) InsertRow(list, index++, row);
}

std::vector<PageRow> ReadChecklist(HWND list) {
  std::vector<PageRow> rows;
  const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) rows.push_back(RowAt(list, i));
  return rows;
}

void MoveChecklistRow(HWND list, int step) {
  const int selected = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  const int target = selected + step;
  // With nothing selected the index is -1, and a step of 1 would give target 0, so the selection
  // is tested separately.
  if (selected < 0 || target < 0 || target >= count) return;
  const PageRow row = RowAt(list, selected);
  SendMessage(list, LVM_DELETEITEM, selected, 0);
  // The target needs no correction after the deletion. Moving B down in A B C D: deleting index 1
  // leaves A C D, and inserting at 2 gives A C B D.
  InsertRow(list, target, row);
  // Deleting the row dropped its selection; selecting it again lets repeated moves carry the same
  // row on.
  LVITEM state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(list, LVM_SETITEMSTATE, target, reinterpret_cast<LPARAM>(&state));
  SendMessage(list, LVM_ENSUREVISIBLE, target, FALSE);
  SetFocus(list);
}
