#include "import/import_roads.h"

#include "browse/browse_dlg.h"
#include "foundation/files/file_system.h"
#include "foundation/grid/grid_control.h"
#include "import/theme_import.h"
#include "import/wait_cursor.h"

namespace zepskins {

void RunInteractiveImport(HINSTANCE instance, const ImportCommand& command) {
  RegisterGridExClass(instance);
  HWND desktop = GetDesktopWindow();
  MessageBox(desktop, kChooseFolderText, kImportTitle, MB_OK);
  BrowseDlg browse(instance, BrowseOptions{.foldersOnly = true});
  if (!browse.DoModal(desktop)) return;

  bool imported = false;
  // A file named "..zepskin" would name the chosen folder's parent: such a name is refused.
  if (const auto target = InteractiveTargetFolder(browse.GetPath(), command.theme_file)) {
    CreateFolderPath(*target);
    const WaitCursor wait;
    imported = ImportThemeFile(command.theme_file, *target);
  }
  if (imported) {
    MessageBox(desktop, kImportedText, u"Success", MB_OK | MB_ICONINFORMATION);
  } else {
    MessageBox(desktop, kImportFailedText, u"Error", MB_OK | MB_ICONERROR);
  }
}

void RunSilentImport(const ImportCommand& command) {
  // An empty target would put the theme's files into the device's root folder.
  if (command.target_folder.empty()) return;
  CreateFolderPath(command.target_folder);
  const WaitCursor wait;
  ImportThemeFile(command.theme_file, command.target_folder);
}

}  // namespace zepskins
