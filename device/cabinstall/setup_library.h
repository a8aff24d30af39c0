// A package's setup library, loaded from the device for the time of one installation or removal.
// A function the library does not export is skipped, as if it had said "go on".
#pragma once

#include <string>

#include "ce_setup.h"

namespace cabinstall {

class SetupLibrary {
 public:
  // An empty path gives a library that does nothing.
  explicit SetupLibrary(const std::u16string& device_path);
  SetupLibrary(const SetupLibrary&) = delete;
  SetupLibrary& operator=(const SetupLibrary&) = delete;
  ~SetupLibrary();

  // False when a path was given but the library could not be loaded.
  bool loaded() const { return module_ || !wanted_; }

  codeINSTALL_INIT InstallInit(bool previously_installed, const std::u16string& install_dir) const;
  void InstallExit(const std::u16string& install_dir, WORD failed_dirs, WORD failed_files) const;
  codeUNINSTALL_INIT UninstallInit(const std::u16string& install_dir) const;
  void UninstallExit() const;

 private:
  template <class Entry>
  Entry Find(const char16_t* name) const;

  bool wanted_;
  HMODULE module_ = nullptr;
};

}  // namespace cabinstall
