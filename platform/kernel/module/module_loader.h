// Loading and unloading of libraries behind LoadLibrary and FreeLibrary.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ce/types.h"

namespace ce {

inline constexpr char16_t kCoreDevicePath[] = u"\\Windows\\coredll.dll";

// Loads the library file (or counts one more load of it) and calls its DllMain on the first.
// NULL with ERROR_BAD_EXE_FORMAT (not a library) or ERROR_DLL_INIT_FAILED (DllMain refused).
HMODULE LoadModuleFile(const std::filesystem::path& host_path, std::u16string device_path);
// Counts one load off; the last calls DllMain and unloads the library.
bool FreeModule(HMODULE module);
// A loaded module by file name ("phone" or "phone.dll", any case); NULL when none.
HMODULE FindModuleByName(std::u16string_view name);

struct LibraryLocation {
  std::filesystem::path host_path;
  std::u16string device_path;
};

// Where LoadLibrary finds a library: a device path as given, a bare name in the program's
// folder and then in "\Windows" (".dll" added when the name has no extension). nullopt with
// ERROR_MOD_NOT_FOUND.
std::optional<LibraryLocation> FindLibrary(std::u16string_view name);

}  // namespace ce
