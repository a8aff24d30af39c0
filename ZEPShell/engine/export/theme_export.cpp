/*
 * Opens the theme file, lets the page manager write its contents and then closes it, with a dialog
 * before and a message box after.
 */
#include "engine/export/theme_export.h"

#include "engine/export/export_dlg.h"
#include "engine/export/theme_file_writer.h"
#include "engine/pages/page_manager.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/system/wait_cursor.h"

bool ExportTheme(PageManager& manager, const std::u16string& path) {
  if (!OpenThemeFile(path)) return false;
  // This gives no result of its own: a failed write is remembered by the file writer and comes out
  // of FinishThemeFile.
  manager.ExportThemeFiles();
  return FinishThemeFile();
}

void RunThemeExport(PageManager& manager, HWND owner) {
  ExportDlg dialog;
  if (!dialog.DoModal(owner)) return;
  bool exported = false;
  {
    // The block ends before either message box opens, so the wait cursor does not outlast the
    // export.
    const foundation::WaitCursor wait;
    exported = ExportTheme(manager, dialog.GetThemeFilePath());
  }
  if (exported) {
    foundation::dialogs::ModalMessageBox(owner, u"Theme export complete", u"Notice", MB_OK | MB_ICONINFORMATION);
  } else {
    foundation::dialogs::ModalMessageBox(owner, u"There was an error exporting the theme", u"Error",
                                         MB_OK | MB_ICONERROR);
  }
}
