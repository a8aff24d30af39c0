// What the device remembers of an installed package, as the device's installer keeps it: the key
// HKEY_LOCAL_MACHINE "Software\Apps\<package name>" with "Instl" (DWORD 1), "InstlDir" (string),
// "Setup" (the kept setup library's device path, string) and "Files" (the installed device
// paths, multi-string).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cabinstall {

struct InstallationRecord {
  std::u16string install_dir;
  std::u16string setup;  // empty without a setup library
  std::vector<std::u16string> files;
};

std::optional<InstallationRecord> ReadInstallationRecord(const std::u16string& package_name);
bool WriteInstallationRecord(const std::u16string& package_name, const InstallationRecord& record);
void DeleteInstallationRecord(const std::u16string& package_name);

}  // namespace cabinstall
