// A theme file, as ZEPSkins imports it: the header, the directory's plan and every entry's copy.
#include <cstdint>

#include "foundation/files/file_system.h"
#include "fuzz_device.h"
#include "import/theme_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CreateFolderPath(u"\\Fuzz\\Target");
  if (!fuzz::PutDeviceFile(u"\\Fuzz\\theme.zepskin", {data, size})) return 0;
  zepskins::ImportThemeFile(u"\\Fuzz\\theme.zepskin", u"\\Fuzz\\Target");
  DeleteFilesMatching(u"\\Fuzz\\Target\\*.*");
  return 0;
}
