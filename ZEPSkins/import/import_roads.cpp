#include "import/import_roads.h"

#include "browse/browse_dlg.h"
#include <vector>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/grid/grid_control.h"
#include "import/theme_import.h"
#include "import/wait_cursor.h"

namespace zepskins {
namespace {

// Imports into `target`, made with its missing parents first. A failed import writes nothing, so
// the folders made for it are taken away again: a failed import leaves no empty theme behind.
bool ImportIntoNewFolder(const std::u16string& theme_file, const std::u16string& target) {
  std::vector<std::u16string> made;  // deepest first
  for (std::u16string folder = target; !folder.empty() && !DirectoryExists(folder);
       folder = GetParentFolder(folder))
    made.push_back(folder);
  CreateFolderPath(target);
  bool imported = false;
  {
    const WaitCursor wait;
    imported = ImportThemeFile(theme_file, target);
  }
  if (!imported) {
    for (const std::u16string& folder : made) RemoveDirectory(folder.c_str());
  }
  return imported;
}

}  // namespace

void RunInteractiveImport(HINSTANCE instance, const ImportCommand& command) {
  RegisterGridExClass(instance);
  HWND desktop = GetDesktopWindow();
  MessageBox(desktop, kChooseFolderText, kImportTitle, MB_OK);
  BrowseDlg browse(instance, BrowseOptions{.foldersOnly = true});
  if (!browse.DoModal(desktop)) return;

  bool imported = false;
  // A file named "..zepskin" would name the chosen folder's parent: such a name is refused.
  if (const auto target = InteractiveTargetFolder(browse.GetPath(), command.theme_file)) {
    imported = ImportIntoNewFolder(command.theme_file, *target);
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
  ImportIntoNewFolder(command.theme_file, command.target_folder);
}

}  // namespace zepskins
