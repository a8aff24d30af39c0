/*
 * Opens an existing file, checks its size against the limit before allocating, then reads it in
 * one call.
 */
#include "foundation/images/file_bytes.h"

#include "foundation/handles/unique_handle.h"

std::optional<std::vector<std::uint8_t>> ReadFileBytes(LPCWSTR path, std::size_t maxBytes) {
  const foundation::UniqueFile file(
      CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  DWORD high = 0;
  const DWORD low = GetFileSize(file.get(), &high);
  // 0xFFFFFFFF can also be a genuine low half, so only the last error tells failure apart.
  if ((low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || high != 0 || low > maxBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(low);
  DWORD read = 0;
  // An empty file skips the read and yields an empty vector, not a failure.
  if (low > 0 && !ReadFile(file.get(), bytes.data(), low, &read, nullptr)) return std::nullopt;
  bytes.resize(read);
  return bytes;
}
