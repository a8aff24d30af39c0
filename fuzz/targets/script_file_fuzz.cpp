// A ".script" file as the engine reads it: its text in the 8-bit code page, line by line.
#include <cstdint>

#include "engine/scripts/script_file.h"
#include "foundation/files/file_system.h"
#include "fuzz_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CreateFolderPath(u"\\Fuzz");
  if (!fuzz::PutDeviceFile(u"\\Fuzz\\events.script", {data, size})) return 0;
  Script script;
  ReadScriptFile(u"\\Fuzz\\events.script", script);
  return 0;
}
