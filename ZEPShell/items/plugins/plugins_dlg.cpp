/*
 * Lets the user choose a page's Today plugins and their text colours. ManagePagePlugins fills the
 * dialog with the page's names and colours, PluginRows joins them with the items the host can
 * load, and OnInitDialog puts the result into a checklist. While the dialog is open, each row's
 * colour lives in the row's own item data, where ChooseTextColor changes it and OnOK reads it
 * back.
 */
#include "items/plugins/plugins_dlg.h"

#include <commctrl.h>
#include <windows.h>

#include "engine/pagepicker/page_checklist.h"
#include "engine/plugins/plugin_host.h"
#include "engine/plugins/plugin_placement.h"
#include "engine/plugins/today_items.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/pickers/color_dlg.h"

namespace {

std::int32_t RowColour(HWND list, int row) {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // A row that cannot be read counts as following the theme's colour.
  if (!SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return kThemeTextColor;
  return static_cast<std::int32_t>(item.lParam);
}

void SetRowColour(HWND list, int row, std::int32_t colour) {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.lParam = colour;
  SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// Names and colours are paired by index, and a name beyond the last colour is ignored. The result
// keeps the order of `hostable`: for Agenda and Clock with the names {Clock, Agenda}, Agenda still
// comes first.
std::vector<PluginRow> PluginRows(const StringList& hostable, const StringList& names,
                                  const std::vector<std::int32_t>& colours) {
  std::vector<PluginRow> rows;
  for (const std::u16string& name : hostable) rows.push_back({name, false, kThemeTextColor});
  for (std::size_t i = 0; i < names.size() && i < colours.size(); ++i) {
    for (PluginRow& row : rows) {
      if (row.name != names[i]) continue;
      row.checked = true;
      row.colour = colours[i];
      break;
    }
  }
  return rows;
}

PluginsDlg::PluginsDlg() : CDialogWnd(kPluginsDlgTemplate, kPluginsDlgTemplate, kPluginsDlgTemplate) {
  // The menu's Done and Cancel commands take the place of the usual OK and Cancel.
  okCommand = kPluginsDlgDone;
  cancelCommand = kPluginsDlgCancel;
}

void PluginsDlg::BindControls() {
  list_ = GetDlgItem(hwnd, kPluginsDlgList);
  textColor_ = GetDlgItem(hwnd, kPluginsDlgTextColor);
}

void PluginsDlg::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  AddAnchor(list_, kAnchorFill);
  AddAnchor(textColor_, kAnchorRight);
  PrepareChecklist(list_);
  const std::vector<PluginRow> rows = PluginRows(ListHostableTodayItems(), names, colours);
  std::vector<PageRow> checklist;
  for (const PluginRow& row : rows) checklist.emplace_back(row.name, row.checked);
  FillChecklist(list_, checklist);
  // Row i of the list has to be entry i of `rows`, so the checklist is filled in the same order
  // before the colours are attached.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) SetRowColour(list_, i, rows[i].colour);
  // The d-pad walks the rows and the action key checks them.
  SetFocus(list_);
}

LRESULT PluginsDlg::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_SIZE) FitChecklistColumn(list_);
  return 0;
}

void PluginsDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == kPluginsDlgTextColor && HIWORD(wParam) == BN_CLICKED) ChooseTextColor();
}

void PluginsDlg::ChooseTextColor() {
  const int row = static_cast<int>(SendMessage(list_, LVM_GETSELECTIONMARK, 0, 0));
  // The selection mark is -1 when no row has been selected, and then there is nothing to colour.
  if (row < 0) return;
  CColorDlg picker;
  picker.color = static_cast<COLORREF>(RowColour(list_, row));
  if (picker.DoModal(hwnd)) SetRowColour(list_, row, static_cast<std::int32_t>(picker.color));
}

// Rebuilds both lists together, so names[i] and colours[i] belong to the same row. The order is
// that of the list on screen, not the one the page came with.
bool PluginsDlg::OnOK() {
  names.clear();
  colours.clear();
  const std::vector<PageRow> rows = ReadChecklist(list_);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    if (!rows[row].second) continue;
    names.push_back(rows[row].first);
    colours.push_back(RowColour(list_, row));
  }
  return true;
}

bool ManagePagePlugins(StringList& pageNames) {
  PluginsDlg dialog;
  // The dialog works on a copy, so a cancel leaves the page's list untouched.
  dialog.names = pageNames;
  dialog.colours = PluginColours(pageNames);
  if (!dialog.DoModal(GetMainWindow())) return false;
  const HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  pageNames = dialog.names;
  // The new list is applied to the hosted plugins first, so that the save that follows records the
  // new placements.
  ApplyPluginList(dialog.names, dialog.colours);
  SavePlugins();
  SetCursor(before);
  return true;
}
