// Simple (one unit to one unit) case mapping of the BMP's Latin, Greek, Cyrillic and Armenian
// letters and the full-width Latin forms. No locale changes it: the device's locale is en-US.
#pragma once

#include <string_view>

namespace ce {

char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);

// Compares after mapping both sides to lower case, as _wcsicmp does: <0, 0 or >0.
int CompareIgnoreCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

}  // namespace ce
