/*
 * The edit boxes are the source of truth until Done is pressed: OnOK copies them into the fields
 * behind the getters, and those fields are empty before that. GetThemeFilePath joins folder and
 * name without adding a separator, so it depends on OnOK having closed the folder with a
 * backslash.
 */
#include "engine/export/export_dlg.h"

#include "engine/export/theme_file_writer.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/text/string_helpers.h"

ExportDlg::ExportDlg() : CDialogWnd(kExportDialogTemplate, kExportDialogTemplate, kExportDialogTemplate) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
}

std::u16string ExportDlg::GetThemeFilePath() const { return folder_ + name_ + std::u16string(kThemeFileExtension); }

void ExportDlg::BindControls() {
  nameEdit_ = GetDlgItem(hwnd, kExportNameEdit);
  authorEdit_ = GetDlgItem(hwnd, kExportAuthorEdit);
  folderEdit_ = GetDlgItem(hwnd, kExportFolderEdit);
  browseButton_ = GetDlgItem(hwnd, kExportBrowseButton);
}

void ExportDlg::OnInitDialog() {
  AddAnchor(nameEdit_, kAnchorStretchWidth | kAnchorRight);
  AddAnchor(authorEdit_, kAnchorStretchWidth | kAnchorRight);
  AddAnchor(folderEdit_, kAnchorStretchWidth | kAnchorRight);
  AddAnchor(browseButton_, kAnchorRight);
  // If the user leaves this folder alone, the name "Red" gives the path "\Red.zepskin".
  SetWindowText(folderEdit_, u"\\");
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
}

void ExportDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != kExportBrowseButton) return;
  WCHAR folder[MAX_PATH] = {};
  if (BrowseForFolder(hwnd, folder, MAX_PATH)) SetWindowText(folderEdit_, folder);
}

// Returning false keeps the dialog open for another try.
bool ExportDlg::OnOK() {
  std::u16string name = GetItemText(nameEdit_);
  TrimString(name, u" \t\r\n", true, true);
  if (name.empty()) {
    foundation::dialogs::ModalMessageBox(hwnd, u"You must give the theme a name", u"Error", MB_OK | MB_ICONERROR);
    return false;
  }
  // Stored before the overwrite question because GetThemeFilePath builds the path from these
  // fields. After a No they keep the refused values until the next Done replaces them.
  name_ = std::move(name);
  author_ = GetItemText(authorEdit_);
  folder_ = AddBackslash(GetItemText(folderEdit_));
  if (FileExists(GetThemeFilePath())) {
    const int answer = foundation::dialogs::ModalMessageBox(
        hwnd, u"Another theme with that name already exists.\nWould you like to overwrite it?", u"Error",
        MB_YESNO | MB_ICONWARNING);
    return answer == IDYES;
  }
  return true;
}
