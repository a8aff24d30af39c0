// GUIDs as text: "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", upper-case hexadecimal when written,
// either case when read.
#include <array>
#include <optional>

#include "ce/com.h"

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Bytes of the GUID in text order: Data1 (4), Data2 (2), Data3 (2), then Data4 as two groups.
constexpr std::array<int, 5> kGroupBytes = {4, 2, 2, 2, 6};

std::optional<int> HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return std::nullopt;
}

// Accepts just the braced form with 32 digits and four hyphens. Characters are checked strictly in
// order, and a terminator fails whichever check it meets, so text that ends early is never read
// past its end.
std::optional<GUID> ParseGuid(const char16_t* text) {
  if (!text || text[0] != u'{') return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t at = 1;
  std::size_t byte = 0;
  for (std::size_t group = 0; group < kGroupBytes.size(); ++group) {
    // The first group has no hyphen before it; the opening brace was already passed by starting
    // `at` at 1.
    if (group > 0 && text[at++] != u'-') return std::nullopt;
    for (int i = 0; i < kGroupBytes[group]; ++i) {
      const auto high = HexValue(text[at]);
      if (!high) return std::nullopt;
      const auto low = HexValue(text[at + 1]);
      if (!low) return std::nullopt;
      // Two digits make one byte: "6B" gives 6 << 4 | 11, which is 0x6B.
      bytes[byte++] = static_cast<std::uint8_t>(*high << 4 | *low);
      at += 2;
    }
  }
  // Anything after the closing brace is refused, even a space.
  if (text[at] != u'}' || text[at + 1] != 0) return std::nullopt;
  GUID guid{};
  // The bytes stand most significant first, as in the text, so shifts build the numeric fields the
  // same way on any byte order: 6B, 1C, 0A, 52 become 0x6B1C0A52.
  guid.Data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

}  // namespace

extern "C" HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (!clsid) return E_INVALIDARG;
  const auto guid = ParseGuid(text);
  // Bad text gets its own error here, whereas IIDFromString reports E_INVALIDARG for it. Both
  // leave the output untouched on failure.
  if (!guid) return CO_E_CLASSSTRING;
  *clsid = *guid;
  return S_OK;
}

extern "C" HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  if (!iid) return E_INVALIDARG;
  const auto guid = ParseGuid(text);
  if (!guid) return E_INVALIDARG;
  *iid = *guid;
  return S_OK;
}

extern "C" int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int max_chars) {
  // The length includes the terminator; a smaller buffer is left unwritten.
  if (!buffer || max_chars < kGuidStringLength) return 0;
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
  bytes[4] = static_cast<std::uint8_t>(guid.Data2 >> 8);
  bytes[5] = static_cast<std::uint8_t>(guid.Data2);
  bytes[6] = static_cast<std::uint8_t>(guid.Data3 >> 8);
  bytes[7] = static_cast<std::uint8_t>(guid.Data3);
  for (int i = 0; i < 8; ++i) bytes[8 + i] = guid.Data4[i];
  int at = 0;
  std::size_t byte = 0;
  buffer[at++] = u'{';
  for (std::size_t group = 0; group < kGroupBytes.size(); ++group) {
    if (group > 0) buffer[at++] = u'-';
    for (int i = 0; i < kGroupBytes[group]; ++i, ++byte) {
      buffer[at++] = kHexDigits[bytes[byte] >> 4];
      buffer[at++] = kHexDigits[bytes[byte] & 0xF];
    }
  }
  buffer[at++] = u'}';
  buffer[at++] = 0;
  // Counts the terminator: 2 braces, 32 digits, 4 hyphens and the zero make 39.
  return at;
}
