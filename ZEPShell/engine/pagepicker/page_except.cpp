/*
 * Merges two name lists into checklist rows and turns the rows back into a list of names. `pages`
 * is input and output: OnInitDialog shows it together with the theme's names, and OnOK rebuilds it
 * from the list control. In between, the check states live in the control alone, so `pages` keeps
 * what the caller gave until OK.
 */
#include "engine/pagepicker/page_except.h"

#include <algorithm>
#include <utility>

#include "engine/pagepicker/page_checklist.h"
#include "engine/pages/page_manager.h"
#include "foundation/dialogs/framework/dialog_ids.h"

namespace {

bool SameName(const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

std::vector<PageRow> PageExceptRows(const StringList& checked, const StringList& themePages) {
  std::vector<PageRow> rows;
  for (const auto& name : checked) rows.emplace_back(name, true);
  for (const auto& name : themePages) {
    // The search also covers rows this loop has added, so theme names differing only in case give
    // one row. The checked names are not compared with each other.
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
  PrepareChecklist(list_);
  FillChecklist(list_, PageExceptRows(pages, themePages));
}

LRESULT PageExcept::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  // The column does not follow the list's width by itself, so it is fitted again on each resize.
  if (message == WM_SIZE) FitChecklistColumn(list_);
  return 0;
}

bool PageExcept::OnOK() {
  pages.clear();
  // Unchecked rows are dropped, including a name of no theme page, which is then gone from
  // `pages`.
  for (auto& [name, checked] : ReadChecklist(list_)) {
    if (checked) pages.push_back(std::move(name));
  }
  return true;
}
