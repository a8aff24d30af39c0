// What the package's setup library does around the installer's copying and removing: the
// agreement, the services, the settings, the theme file type, the shortcuts and the weather icons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

class InstallActions {
 public:
  // Asks the user to accept the licence agreement over the window; true when accepted.
  using Agreement = std::function<bool(HWND parent)>;

  // `module` is the setup library's own (its version is written as the installed version).
  InstallActions(HMODULE module, Agreement agreement);

  // False when the agreement was declined on a first installation: nothing is changed then.
  bool InstallInit(HWND parent, bool previouslyInstalled, const std::u16string& installDir);
  void InstallExit(const std::u16string& installDir);
  void UninstallInit(const std::u16string& installDir);

 private:
  HMODULE module_;
  Agreement agreement_;
  // The services InstallInit stopped, started again by InstallExit.
  std::vector<std::u16string> stoppedServices_;
};
