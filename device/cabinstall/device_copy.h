// Putting a package file at its device path, and taking it away again.
#pragma once

#include <filesystem>
#include <string>

namespace cabinstall {

// Creates the folder and its missing parents; false when one cannot be made.
bool MakeDeviceFolder(const std::u16string& folder);

// The folder part of a device path ("\A\b.txt" -> "\A").
std::u16string DeviceFolderOf(const std::u16string& path);

// Copies the host file to the device path. The new file is written beside the old one and then
// takes its name, so a program or library in use keeps running from the old file. Libraries that
// must not be replaced while loaded are renamed aside ("ZEPAudio.old.dll") by the package's
// setup in Install_Init, before the copy. A file this process holds open fails (as on the device).
bool CopyToDevice(const std::filesystem::path& source, const std::u16string& device_path);

bool DeviceFileExists(const std::u16string& device_path);

}  // namespace cabinstall
