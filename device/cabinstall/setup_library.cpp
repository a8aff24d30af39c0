/*
 * Wraps the four entry points of a setup DLL, which stays loaded for as long as the object lives.
 * Each call looks its function up by name and uses a neutral answer when there is none, so callers
 * need no special case for a package without a setup library.
 */
#include "setup_library.h"

#include "windows.h"

namespace cabinstall {

// Remembers whether a library was asked for at all, which is how loaded() tells "none wanted" from
// "failed to load".
SetupLibrary::SetupLibrary(const std::u16string& device_path) : wanted_(!device_path.empty()) {
  if (wanted_) module_ = LoadLibrary(device_path.c_str());
}

SetupLibrary::~SetupLibrary() {
  if (module_) FreeLibrary(module_);
}

template <class Entry>
Entry SetupLibrary::Find(const char16_t* name) const {
  // No module and no such export both give null, so one check covers them.
  return module_ ? reinterpret_cast<Entry>(GetProcAddress(module_, name)) : nullptr;
}

// The installer has no window of its own to offer as the parent.
codeINSTALL_INIT SetupLibrary::InstallInit(bool previously_installed, const std::u16string& install_dir) const {
  const auto entry = Find<pfnINSTALL_INIT>(szINSTALL_INIT);
  return entry ? entry(nullptr, TRUE, previously_installed ? TRUE : FALSE, install_dir.c_str())
               : codeINSTALL_INIT_CONTINUE;
}

void SetupLibrary::InstallExit(const std::u16string& install_dir, WORD failed_dirs, WORD failed_files) const {
  if (const auto entry = Find<pfnINSTALL_EXIT>(szINSTALL_EXIT)) {
    // Only folder and file failures are counted by this installer; the remaining counts are passed
    // as zero.
    entry(nullptr, install_dir.c_str(), failed_dirs, failed_files, 0, 0, 0);
  }
}

codeUNINSTALL_INIT SetupLibrary::UninstallInit(const std::u16string& install_dir) const {
  const auto entry = Find<pfnUNINSTALL_INIT>(szUNINSTALL_INIT);
  return entry ? entry(nullptr, install_dir.c_str()) : codeUNINSTALL_INIT_CONTINUE;
}

void SetupLibrary::UninstallExit() const {
  if (const auto entry = Find<pfnUNINSTALL_EXIT>(szUNINSTALL_EXIT)) entry(nullptr);
}

}  // namespace cabinstall
