#include "engine/items/item_folder.h"

#include "engine/items/folder_names.h"

// The dock's name comes from theme data: it names one folder below the page, never a path.
std::u16string ItemFolderFor(std::u16string_view pageFolder, std::u16string_view dockName) {
  std::u16string folder(pageFolder);
  if (dockName.empty()) return folder;
  folder += u"\\Dock_";
  folder += PlainFolderName(dockName);
  return folder;
}
