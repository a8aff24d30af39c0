/*
 * Shows the pinned items as checklist rows and turns the rows left unchecked back into the hidden
 * list. OnInitDialog reads hidden, so the caller has to set it before the dialog opens, and OnOK
 * rebuilds it. The two steps are tied together by fileNumbers_, which holds the number of each row
 * at the same index.
 */
#include "dialogs/pages/hide_items.h"

#include <algorithm>

#include <commctrl.h>

#include "engine/items/dock_item.h"
#include "engine/items/grid_item.h"
#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pagepicker/page_checklist.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/system/display.h"
#include "foundation/text/string_helpers.h"

namespace {

// Ids are compared as text, so the search and the rebuilt list must both use this one form.
std::u16string DecimalId(std::int32_t fileNumber) {
  std::u16string id;
  FormatText(id, u"%d", fileNumber);
  return id;
}

}  // namespace

std::u16string PinnedItemLabel(Item& item) {
  std::u16string label(ItemTypes().TraitsOf(item).name);
  // A dock or grid returns here with its name, even an empty one, and its description is not asked
  // for.
  if (const auto* dock = dynamic_cast<const DockItem*>(&item)) return label + u": " + dock->GetName();
  if (const auto* grid = dynamic_cast<const GridItem*>(&item)) return label + u": " + grid->GetName();
  const std::u16string description = item.GetDescription();
  if (!description.empty()) label += u": " + description;
  return label;
}

HideItems::HideItems(const ItemList& pinned) : CDialogWnd(kHideItemsTemplate, 0, 0), pinned_(pinned) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  menuBar = false;
}

void HideItems::BindControls() {
  label_ = GetDlgItem(hwnd, kHideItemsLabel);
  list_ = GetDlgItem(hwnd, kHideItemsList);
}

void HideItems::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  AddAnchor(label_, kAnchorRight | kAnchorStretchWidth);
  AddAnchor(list_, kAnchorFill);
  SendMessage(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = GetScreenWidth() - GetSystemMetrics(SM_CXVSCROLL);
  SendMessage(list_, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));

  std::vector<PageRow> rows;
  fileNumbers_.clear();
  for (const auto& item : pinned_) {
    const bool isHidden = std::find(hidden.begin(), hidden.end(), DecimalId(item->fileNumber)) != hidden.end();
    rows.emplace_back(PinnedItemLabel(*item), !isHidden);
    fileNumbers_.push_back(item->fileNumber);
  }
  FillChecklist(list_, rows);
}

bool HideItems::OnOK() {
  const std::vector<PageRow> rows = ReadChecklist(list_);
  hidden.clear();
  // With file numbers 3, 7 and 9 and only the second row unchecked, hidden becomes {"7"}. The
  // double bound keeps the index inside both lists should their lengths differ.
  for (std::size_t i = 0; i < rows.size() && i < fileNumbers_.size(); ++i) {
    if (!rows[i].second) hidden.push_back(DecimalId(fileNumbers_[i]));
  }
  return true;
}
