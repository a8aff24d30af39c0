// From device paths to host paths and back. A device path uses "\" (or "/"), starts at the
// device's root (a path without a leading "\" is taken from the root too: the device has no
// current directory), is at most MAX_PATH - 1 characters, and names are matched case-insensitively
// while a new name keeps the case it was given. Every path maps inside <device>/fs: ".." stops at
// the root, and symbolic links are refused (ERROR_ACCESS_DENIED) wherever they appear, so nothing
// on the device reaches outside its folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ce {

enum class PathMapMode {
  kMustExist,        // every component exists (ERROR_FILE_NOT_FOUND for the last one)
  kParentMustExist,  // the folder exists; the last name may not (creating, or testing for it)
};

// The host path of a device path, or nullopt with the thread's last error set:
// ERROR_PATH_NOT_FOUND (a folder on the way is missing or not a folder, or the path is empty),
// ERROR_FILE_NOT_FOUND (kMustExist: the last name is missing), ERROR_INVALID_NAME (a character
// the device does not allow in names, wildcards included), ERROR_FILENAME_EXCED_RANGE (longer
// than MAX_PATH - 1), ERROR_ACCESS_DENIED (a symbolic link on the way).
// The device's root "\" maps to <device>/fs itself.
std::optional<std::filesystem::path> MapDevicePath(std::u16string_view device_path,
                                                   PathMapMode mode);

// The device path ("\Windows\foo.exe") of a host path inside <device>/fs; empty when the host
// path lies outside it or has a name the device cannot represent.
std::u16string HostPathToDevicePath(const std::filesystem::path& host_path);

// True when a path names a device ("PFX1:") rather than a file: one name ending in ':'.
bool IsDeviceName(std::u16string_view device_path);

}  // namespace ce
