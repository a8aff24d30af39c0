// For end-to-end tests that start ZEPShell on a theme of their own: the package's default theme
// files are taken away before ZEPShell's first start would install them.
#pragma once

#include <filesystem>
#include <vector>

#include "testing/e2e/headless_device.h"

inline void RemoveDefaultThemeFiles() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& entry :
       fs::directory_iterator(ce::testing::e2e::HostPath("\\Program Files\\Murrelkin\\Morvix Desktop\\"))) {
    if (entry.path().extension() == ".zepskin") files.push_back(entry.path());
  }
  for (const auto& file : files) fs::remove(file);
}
