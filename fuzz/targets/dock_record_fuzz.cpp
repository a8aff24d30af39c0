// A dock's ".item" file as a page reads it: the dock record, then the children of its folder,
// which holds one child of its own and, as a theme might, a dock.
#include <cstdint>

#include "engine/items/item_factory.h"
#include "engine/pages/page.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "fuzz_device.h"
#include "items/item_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterLauncherItemTypes(ItemTypes());
    return true;
  }();
  (void)registered;
  SetThemeFolder(u"\\Fuzz\\");
  DeleteFilesMatching(u"\\Fuzz\\*.*");
  CreateFolderPath(u"\\Fuzz\\Page_Home\\Dock_Apps");
  if (!fuzz::PutDeviceFile(u"\\Fuzz\\Page_Home\\0.item", {data, size})) return 0;
  // The same bytes as a child: a dock inside a dock is skipped, anything else read.
  if (!fuzz::PutDeviceFile(u"\\Fuzz\\Page_Home\\Dock_Apps\\0.item", {data, size})) return 0;
  Page page(u"\\Fuzz\\Page_Home");
  page.Load(false);
  return 0;
}
