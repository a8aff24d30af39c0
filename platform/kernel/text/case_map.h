// Simple (one unit to one unit) case mapping of the BMP's Latin, Greek, Cyrillic and Armenian
// letters and the full-width Latin forms. No locale changes it: the device's locale is en-US.
#pragma once

#include <string_view>

namespace ce {

char16_t ToLowerBeyondAscii(char16_t c);
char16_t ToUpperBeyondAscii(char16_t c);

// ASCII, by far the most common, is mapped inline.
inline char16_t ToLower(char16_t c) {
  if (c >= 0x80) return ToLowerBeyondAscii(c);
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

inline char16_t ToUpper(char16_t c) {
  if (c >= 0x80) return ToUpperBeyondAscii(c);
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Compares after mapping both sides to lower case, as _wcsicmp does: <0, 0 or >0.
int CompareIgnoreCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

}  // namespace ce
