// How the device compares names: case-insensitively, by upper-casing each UTF-16 unit (ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic letters), then by unit value. The same rules serve
// path lookup, wildcard matching and the order in which a folder is listed.
#pragma once

#include <cstddef>
#include <string_view>

namespace ce {

char16_t FoldNameChar(char16_t c);

// <0, 0 or >0, as the folded names compare unit by unit (a shorter prefix sorts first).
int CompareNames(std::u16string_view a, std::u16string_view b);

inline bool NamesEqual(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareNames(a, b) == 0;
}

// A hash consistent with NamesEqual.
std::size_t HashName(std::u16string_view name);

}  // namespace ce
