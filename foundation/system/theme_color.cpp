/*
 * Reads the registry afresh on each call and stops at the first source that exists.
 */
#include "foundation/system/theme_color.h"

#include <vector>

#include "foundation/registry/registry.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr unsigned int kEntry = 4;
// One past the fifth entry's last byte: (4 + 1) * 4 = 20, the smallest table size that holds it.
constexpr unsigned int kEntryEnd = (kEntry + 1) * sizeof(DWORD);

}  // namespace

COLORREF GetTodayThemeColor() {
  CRegistry registry;
  registry.root = HKEY_LOCAL_MACHINE;
  if (!registry.Open(u"Software\\Microsoft\\Color")) return kWhite;
  if (registry.ValueExists(u"4")) {
    int colour = 0;
    registry.ReadDWORD(u"4", colour);
    return static_cast<COLORREF>(colour);
  }
  const unsigned int size = registry.GetValueSize(u"SHColor");
  if (size == 0) return kWhite;
  if (size < kEntryEnd) return 0;
  std::vector<BYTE> table(size);
  if (!registry.ReadBinary(u"SHColor", table.data(), size)) return 0;
  const BYTE* entry = table.data() + kEntry * sizeof(DWORD);
  // The top byte becomes a DWORD before its shift, because a BYTE promotes to int and 0x80 << 24
  // does not fit one.
  return static_cast<COLORREF>(entry[0] | (entry[1] << 8) | (entry[2] << 16) | (static_cast<DWORD>(entry[3]) << 24));
}
