/*
 * Runs the list of tabs on copies held in rows_, which SetTabs fills before the dialog opens and
 * GetTabs reads afterwards. The list control holds only empty items: item i stands for rows_[i],
 * and drawing looks the record up by that index. Add, Edit, Remove and Move must therefore keep
 * the number and order of both in step. The buttons follow the selection and the row count, and
 * are refreshed after commands and after list notifications.
 */
#include "dialogs/tabs/tab_pages.h"

#include <commctrl.h>

#include <utility>

#include "dialogs/tabs/tab_dlg.h"
#include "engine/pages/page_manager.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"

namespace {

constexpr int kAnchorMoveRight = 6;
constexpr int kAnchorMoveDown = 9;

// Without a running page manager the list is empty, so TabDlg has no page to offer and its OK
// refuses.
StringList ThemePageNames() {
  StringList names;
  if (const PageManager* manager = PageManager::Instance()) manager->GetPageNames(names);
  return names;
}

// The text stays empty because the row is drawn from rows_; the item only takes up a position.
void InsertItem(HWND list, int index) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(u"");
  SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void SetSelectedState(HWND list, int index, bool selected) {
  LVITEM state{};
  // The mask limits the change to these two bits, so other item states are kept.
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
}

}  // namespace

// With 3 tabs, selection 0 allows down but not up, and 2 allows up but not down. A single tab can
// be edited or removed but not moved.
TabPagesButtons TabPagesButtonsFor(int selected, int count) {
  const bool any = selected >= 0 && selected < count;
  // Moving needs a selection: without one there is no record to move.
  return TabPagesButtons{any && selected > 0, any && selected < count - 1, any, any};
}

TabPages::TabPages() : CDialogWnd(kTabPagesTemplate, 0, 0) {
  okCommand = kTabPagesDone;
  cancelCommand = kTabPagesCancel;
  menuBar = false;
  foundation::dialogs::CreateTitleFont(headerFont_);
  foundation::dialogs::CreateRowFont(listFont_, 10, 10);
}

std::unique_ptr<TabPages::Row> TabPages::MakeRow(const TabSetting& tab) {
  auto row = std::make_unique<Row>();
  row->tab = tab;
  // A picture that fails to load does not stop the row from being made; it is drawn without a
  // thumbnail.
  if (!tab.unselectedImage.empty()) row->thumbnail.Load(tab.unselectedImage.c_str(), 1.0);
  return row;
}

// Call this before the dialog is shown: it changes rows_ only, and list items are inserted for
// them in OnInitDialog.
void TabPages::SetTabs(const TabSettings& tabs) {
  rows_.clear();
  for (const TabSetting& tab : tabs) rows_.push_back(MakeRow(tab));
}

void TabPages::GetTabs(TabSettings& tabs) const {
  tabs.clear();
  for (const auto& row : rows_) tabs.push_back(row->tab);
}

void TabPages::BindControls() {
  list_ = GetDlgItem(hwnd, kTabPagesList);
  up_ = GetDlgItem(hwnd, kTabPagesUp);
  down_ = GetDlgItem(hwnd, kTabPagesDown);
  add_ = GetDlgItem(hwnd, kTabPagesAdd);
  edit_ = GetDlgItem(hwnd, kTabPagesEdit);
  remove_ = GetDlgItem(hwnd, kTabPagesRemove);
}

void TabPages::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  AddAnchor(list_, kAnchorFill);
  for (const HWND button : {up_, down_}) AddAnchor(button, kAnchorMoveRight);
  for (const HWND button : {add_, edit_, remove_}) AddAnchor(button, kAnchorMoveDown);
  FitColumn();
  for (std::size_t i = 0; i < rows_.size(); ++i) InsertItem(list_, static_cast<int>(i));
  UpdateButtons();
}

// Gives -1 when nothing is selected or the list is not bound yet. The search starts at -1 so that
// item 0 is included.
int TabPages::Selected() const {
  if (!list_) return -1;
  return static_cast<int>(SendMessage(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TabPages::Select(int index) {
  const int before = Selected();
  // Selected() returns the first selected item, so an old selection left above the new one would
  // hide it.
  if (before >= 0) SetSelectedState(list_, before, false);
  SetSelectedState(list_, index, true);
  SendMessage(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

void TabPages::UpdateButtons() {
  const TabPagesButtons buttons = TabPagesButtonsFor(Selected(), static_cast<int>(rows_.size()));
  EnableWindow(up_, buttons.up);
  EnableWindow(down_, buttons.down);
  EnableWindow(edit_, buttons.edit);
  EnableWindow(remove_, buttons.remove);
}

void TabPages::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return;
  switch (LOWORD(wParam)) {
    case kTabPagesAdd: Add(); break;
    case kTabPagesEdit: Edit(); break;
    case kTabPagesRemove: Remove(); break;
    case kTabPagesUp: Move(-1); break;
    case kTabPagesDown: Move(1); break;
    default: return;
  }
  // Needed even when the selection stays put: adding a tab while the last one is selected must
  // enable Down.
  UpdateButtons();
}

void TabPages::Add() {
  TabDlg dialog(ThemePageNames());
  if (!dialog.DoModal(hwnd)) return;
  // The record goes in before its item, so a draw or notification caused by the insertion already
  // finds it.
  rows_.push_back(MakeRow(dialog.tab));
  InsertItem(list_, static_cast<int>(rows_.size()) - 1);
}

void TabPages::Edit() {
  const int index = Selected();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  TabDlg dialog(ThemePageNames());
  // The dialog works on a copy, so cancelling leaves the row untouched.
  dialog.tab = rows_[static_cast<std::size_t>(index)]->tab;
  if (!dialog.DoModal(hwnd)) return;
  // The row is rebuilt, not just assigned, so that the thumbnail is loaded again from a picture
  // that may have changed.
  rows_[static_cast<std::size_t>(index)] = MakeRow(dialog.tab);
  InvalidateRect(list_, nullptr, TRUE);
}

void TabPages::Remove() {
  const int index = Selected();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // Erased before the list item goes, so that buttons updated during the deletion are worked out
  // from the new count.
  rows_.erase(rows_.begin() + index);
  SendMessage(list_, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
  InvalidateRect(list_, nullptr, TRUE);
}

void TabPages::Move(int step) {
  const int index = Selected();
  const int target = index + step;
  // The index needs its own test: with no selection, moving down gives -1 + 1 = 0, which looks
  // like a valid target.
  if (index < 0 || target < 0 || target >= static_cast<int>(rows_.size())) return;
  // Only the records change places; the items are all alike, so moving the selection and
  // repainting completes the move.
  std::swap(rows_[static_cast<std::size_t>(index)], rows_[static_cast<std::size_t>(target)]);
  Select(target);
  InvalidateRect(list_, nullptr, TRUE);
}

void TabPages::FitColumn() {
  // A size message can arrive before BindControls has found the list.
  if (!list_) return;
  RECT client{};
  GetClientRect(list_, &client);
  // The column is replaced on each resize; on the first call there is none, and the failed delete
  // does no harm.
  SendMessage(list_, LVM_DELETECOLUMN, 0, 0);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  // Leaves room for the vertical scroll bar, so its appearance does not force sideways scrolling.
  column.cx = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
  SendMessage(list_, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

LRESULT TabPages::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      FitColumn();
      break;
    case WM_PAINT:
      PaintHeader();
      break;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Matched by control id and not by list_, since the measure request may come while the list
      // is being created, before it is bound.
      if (measure && measure->CtlID == kTabPagesList) MeasureRow(*measure);
      break;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw && draw->CtlID == kTabPagesList) DrawRow(*draw);
      break;
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      // Catches selection changes made in the list itself, which do not pass through OnCommand.
      if (note && note->hwndFrom == list_ && note->code == LVN_ITEMCHANGED) UpdateButtons();
      break;
    }
    default:
      break;
  }
  return 0;
}
