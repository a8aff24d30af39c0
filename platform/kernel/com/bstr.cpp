// BSTRs: a 32-bit byte count, then the characters and a terminator; the BSTR points at the
// characters, so it reads as an ordinary string.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "ce/com.h"

namespace {

using Prefix = std::uint32_t;
constexpr std::size_t kPrefixSize = sizeof(Prefix);

std::size_t Length(const OLECHAR* text) {
  std::size_t length = 0;
  while (text[length]) ++length;
  return length;
}

}  // namespace

extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // Leaves room in a 32-bit size for the prefix and the terminator, so neither `bytes` nor the
  // allocation size can wrap. With a 4-byte prefix and 2-byte characters the longest length
  // accepted is 2147483644, a block of 4294967294 bytes.
  if (length > (std::numeric_limits<Prefix>::max() - kPrefixSize) / sizeof(OLECHAR) - 1) return nullptr;
  const Prefix bytes = static_cast<Prefix>(length * sizeof(OLECHAR));
  auto* block = static_cast<unsigned char*>(std::malloc(kPrefixSize + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, kPrefixSize);
  auto* chars = reinterpret_cast<OLECHAR*>(block + kPrefixSize);
  // Null text yields a zero-filled string of the asked length for the caller to fill in.
  if (text)
    std::memcpy(chars, text, bytes);
  else
    std::memset(chars, 0, bytes);
  chars[length] = 0;
  return chars;
}

extern "C" BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  const std::size_t length = Length(text);
  if (length > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(length));
}

extern "C" void SysFreeString(BSTR text) {
  // The allocation starts at the prefix, so that address must go back to the heap, not the
  // string's own.
  if (text) std::free(reinterpret_cast<unsigned char*>(text) - kPrefixSize);
}

extern "C" UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  Prefix bytes;
  // The length comes from the prefix rather than a scan, so zeros inside the string count.
  std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - kPrefixSize, kPrefixSize);
  return bytes / sizeof(OLECHAR);
}
