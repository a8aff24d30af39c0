/*
 * Measures and reads an open Windows file with 64-bit offsets; ReadAt moves the handle's position,
 * then loops over ReadSome, which continues from wherever that position stands.
 */
#include "import/file_handle.h"

#include <algorithm>

namespace zepskins {
namespace {

// ReadFile and WriteFile take 32-bit counts: larger spans go in pieces of this size.
constexpr std::size_t kMaxTransfer = 1u << 30;

}  // namespace

std::optional<std::uint64_t> FileSize(HANDLE file) {
  DWORD high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = GetFileSize(file, &high);
  // A low half of 0xFFFFFFFF can be real, as in a file of 0x1FFFFFFFF bytes, so the error code,
  // cleared beforehand, decides.
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return std::nullopt;
  return (std::uint64_t{high} << 32) | low;
}

bool ReadAt(HANDLE file, std::uint64_t offset, std::span<unsigned char> bytes) {
  LONG high = static_cast<LONG>(offset >> 32);
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  while (!bytes.empty()) {
    const std::size_t read = ReadSome(file, bytes);
    // Zero covers both end of file and a failed read; without this return the loop would never
    // end.
    if (read == 0) return false;
    bytes = bytes.subspan(read);
  }
  return true;
}

std::size_t ReadSome(HANDLE file, std::span<unsigned char> bytes) {
  DWORD read = 0;
  const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
  if (!ReadFile(file, bytes.data(), wanted, &read, nullptr)) return 0;
  return read;
}

}  // namespace zepskins
