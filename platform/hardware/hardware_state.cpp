/*
 * Reads and writes single DWORD values under HKEY_LOCAL_MACHINE, opening and closing the key on
 * each call, so nothing is cached here and a change by another process shows at the next read. The
 * bit update is built on this pair and holds a mutex from its read to its write; the plain read
 * and write take no lock.
 */
#include "hardware/hardware_state.h"

#include <mutex>
#include <string>

#include "ce/registry.h"

namespace ce {
namespace {

// Read-modify-write of the bits within this process; the radios are each switched by one
// process at a time.
std::mutex g_bits_mutex;

}  // namespace

std::optional<std::uint32_t> ReadMachineNumber(std::u16string_view key, std::u16string_view value) {
  HKEY handle = nullptr;
  const std::u16string key_name(key);
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_name.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD type = 0;
  DWORD number = 0;
  // Goes in as the room in number and comes back as the bytes the value holds.
  DWORD size = sizeof(number);
  const std::u16string value_name(value);
  const LONG result = RegQueryValueEx(handle, value_name.c_str(), nullptr, &type,
                                      reinterpret_cast<BYTE*>(&number), &size);
  RegCloseKey(handle);
  // A value of another type or width counts as missing, like an absent key.
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(number)) return std::nullopt;
  return number;
}

bool WriteMachineNumber(std::u16string_view key, std::u16string_view value, std::uint32_t number) {
  HKEY handle = nullptr;
  const std::u16string key_name(key);
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, key_name.c_str(), 0, nullptr, 0, 0, nullptr, &handle,
                     nullptr) != ERROR_SUCCESS)
    return false;
  const DWORD data = number;
  const std::u16string value_name(value);
  const LONG result = RegSetValueEx(handle, value_name.c_str(), 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&data), sizeof(data));
  RegCloseKey(handle);
  return result == ERROR_SUCCESS;
}

bool SetHardwareStateBits(std::u16string_view value, std::uint32_t mask, std::uint32_t bits) {
  std::lock_guard lock(g_bits_mutex);
  const auto old_bits = ReadMachineNumber(kHardwareStateKey, value);
  // With 0x09 kept, mask 0x08 and bits 0 leave 0x01. A missing value counts as 0.
  const std::uint32_t new_bits = (old_bits.value_or(0) & ~mask) | (bits & mask);
  // A missing value never equals new_bits, so the first call writes even a 0.
  if (old_bits == new_bits) return true;
  return WriteMachineNumber(kHardwareStateKey, value, new_bits);
}

std::optional<std::uint32_t> GetHardwareState(std::u16string_view value) {
  return ReadMachineNumber(kHardwareStateKey, value);
}

}  // namespace ce
