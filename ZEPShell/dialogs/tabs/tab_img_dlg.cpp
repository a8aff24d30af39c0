/*
 * Edits the three bar pictures through one table that ties each row to its label, its member and
 * its error text. The constructor, OnInitDialog and OnOK all loop over that table, so a new
 * picture needs an entry there and no change to the loops.
 */
#include "dialogs/tabs/tab_img_dlg.h"

#include <array>
#include <string_view>

#include "dialogs/tabs/tab_setting.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

struct ImageRow {
  int id;
  std::u16string_view label;
  std::u16string TabImgDlg::*path;
  std::u16string_view missing;  // said when OK finds the row empty
};

// In the order shown and checked.
constexpr std::array<ImageRow, 3> kRows = {{
    {kTabImgBackground, u"Tab bar background", &TabImgDlg::background, u"You must specify a background"},
    {kTabImgSelected, u"Selected tab", &TabImgDlg::selected, u"You must specify a selected tab image"},
    {kTabImgNotifier, u"Notifier", &TabImgDlg::notifier, u"You must specify a notifier image"},
}};

}  // namespace

TabImgDlg::TabImgDlg() : LDialog(u"Bar Images") {
  const PathRowSpec images = TabImageSpec();
  for (const ImageRow& row : kRows) {
    AddRow(row.id, std::u16string(row.label), kRowPath);
    SetPathSpec(row.id, images);
  }
}

void TabImgDlg::OnInitDialog() {
  for (const ImageRow& row : kRows) SetText(row.id, this->*row.path);
  LDialog::OnInitDialog();
}

bool TabImgDlg::OnOK() {
  // Stops at the first empty row, so one message appears at a time.
  for (const ImageRow& row : kRows) {
    if (GetText(row.id).empty()) {
      // The message is copied to a string because a string_view does not promise a terminating
      // zero.
      foundation::dialogs::ModalMessageBox(hwnd, std::u16string(row.missing).c_str(), u"Error", MB_OK | MB_ICONERROR);
      return false;
    }
  }
  // A separate loop, so that no path is stored unless all three are filled.
  for (const ImageRow& row : kRows) this->*row.path = GetText(row.id);
  return true;
}
