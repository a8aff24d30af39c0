#include "engine/pagepicker/page_except.h"

#include <algorithm>
#include <array>

#include <commctrl.h>

#include "engine/pages/page_manager.h"
#include "foundation/dialogs/framework/dialog_ids.h"

namespace {

// The list view's state images: 1 unchecked, 2 checked.
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;
constexpr int kNameCapacity = 256;

bool SameName(const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

std::vector<std::pair<std::u16string, bool>> PageExceptRows(const StringList& checked, const StringList& themePages) {
  std::vector<std::pair<std::u16string, bool>> rows;
  for (const auto& name : checked) rows.emplace_back(name, true);
  for (const auto& name : themePages) {
    const bool listed =
        std::any_of(rows.begin(), rows.end(), [&name](const auto& row) { return SameName(row.first, name); });
    if (!listed) rows.emplace_back(name, false);
  }
  return rows;
}

PageExcept::PageExcept() : CDialogWnd(kPageExceptTemplate, 0, 0) {
  okCommand = kPageExceptDone;
  cancelCommand = kPageExceptCancel;
  menuBar = false;
  if (const PageManager* manager = PageManager::Instance()) manager->GetPageNames(themePages);
}

void PageExcept::BindControls() {
  label_ = GetDlgItem(hwnd, kPageExceptLabel);
  list_ = GetDlgItem(hwnd, kPageExceptList);
  up_ = GetDlgItem(hwnd, kPageExceptUp);
  down_ = GetDlgItem(hwnd, kPageExceptDown);
}

void PageExcept::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  AddAnchor(label_, kAnchorRight | kAnchorStretchWidth);
  AddAnchor(list_, kAnchorFill);
  AddAnchor(up_, kAnchorRight);
  AddAnchor(down_, kAnchorRight);
  SetWindowText(label_, instruction.c_str());
  ShowWindow(up_, SW_HIDE);
  ShowWindow(down_, SW_HIDE);
  SendMessage(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  FitColumn();
  int index = 0;
  for (auto& [name, checked] : PageExceptRows(pages, themePages)) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = name.data();
    const int inserted = static_cast<int>(SendMessage(list_, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
    if (inserted < 0) continue;
    LVITEM state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(checked ? kCheckedImage : kUncheckedImage);
    SendMessage(list_, LVM_SETITEMSTATE, inserted, reinterpret_cast<LPARAM>(&state));
    ++index;
  }
}

void PageExcept::FitColumn() {
  if (!list_) return;
  SendMessage(list_, LVM_DELETECOLUMN, 0, 0);
  RECT client{};
  GetClientRect(list_, &client);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = client.right - client.left;
  SendMessage(list_, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

LRESULT PageExcept::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_SIZE) FitColumn();
  return 0;
}

bool PageExcept::OnOK() {
  pages.clear();
  const int count = static_cast<int>(SendMessage(list_, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto state = static_cast<UINT>(SendMessage(list_, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
    if ((state & LVIS_STATEIMAGEMASK) != INDEXTOSTATEIMAGEMASK(kCheckedImage)) continue;
    std::array<WCHAR, kNameCapacity> text{};
    LVITEM item{};
    item.iSubItem = 0;
    item.pszText = text.data();
    item.cchTextMax = kNameCapacity - 1;
    SendMessage(list_, LVM_GETITEMTEXT, i, reinterpret_cast<LPARAM>(&item));
    pages.emplace_back(text.data());
  }
  return true;
}
