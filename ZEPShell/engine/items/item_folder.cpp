#include "engine/items/item_folder.h"

std::u16string ItemFolderFor(std::u16string_view pageFolder, std::u16string_view dockName) {
  std::u16string folder(pageFolder);
  if (dockName.empty()) return folder;
  folder += u"\\Dock_";
  folder += dockName;
  return folder;
}
