// An INI file as the foundation's reader loads it, then every section and key looked up.
#include <cstdint>

#include "foundation/files/file_system.h"
#include "foundation/ini/ini_file.h"
#include "fuzz_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CreateFolderPath(u"\\Fuzz");
  if (!fuzz::PutDeviceFile(u"\\Fuzz\\cities.ini", {data, size})) return 0;
  IniFile ini;
  if (!ini.Load(u"\\Fuzz\\cities.ini")) return 0;
  WCHAR buffer[64];
  for (const IniSection& section : ini.GetSections()) {
    for (const auto& entry : section.entries) {
      ini.GetString(section.name.data(), entry.key.data(), buffer, 64, u"");
      ini.GetInt(section.name.data(), entry.key.data(), 0);
    }
  }
  return 0;
}
