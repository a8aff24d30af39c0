// What every fuzz target shares: a device of its own in a temporary folder, named before the first
// platform call (fuzz_device.cpp) and removed when the fuzzer exits, and a device file to carry an
// input to readers that take a path.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <windows.h>

namespace fuzz {

// The host folder of the device.
inline std::filesystem::path& DeviceFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Called by the shared LLVMFuzzerInitialize (fuzz_device.cpp).
inline void UseTemporaryDevice() {
  std::filesystem::path& folder = DeviceFolder();
  if (!folder.empty()) return;
  // The device lives in memory where the machine has a memory file system: every replaced file is
  // flushed to disk, and on a machine busy writing a flush can take longer than an input may.
  std::error_code no_shm;
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm", no_shm) ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (base / "morvix-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) ::abort();
  folder = pattern;
  ::setenv("CE_DEVICE", folder.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(DeviceFolder(), ignored);
  });
}

// Writes `data` as the whole file `path` of the device, truncating what was there.
inline bool PutDeviceFile(const std::u16string& path, std::span<const std::uint8_t> data) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = data.empty() || (WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
                                   written == data.size());
  CloseHandle(file);
  return ok;
}

}  // namespace fuzz
