/*
 * Folds single UTF-16 units to upper case by fixed ranges, and builds name comparison and hashing
 * on that one function. No locale is involved, so the result is the same on every host.
 */
#include "kernel/files/name_fold.h"

namespace ce {

char16_t FoldNameChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  // 0xF7 is the division sign, which lies among the lower-case letters but has no upper case.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs upper/lower as even/odd, except the ranges that pair odd/even.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    // In these ranges the upper-case letter is odd: 0x13A folds to 0x139, while elsewhere 0x101
    // folds to 0x100.
    const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (odd_upper) return (c & 1) ? c : static_cast<char16_t>(c - 1);
    return (c & 1) ? static_cast<char16_t>(c - 1) : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  // Final sigma folds to the same capital as 0x3C3, so the two forms compare equal.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = FoldNameChar(a[i]);
    const char16_t y = FoldNameChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t HashName(std::u16string_view name) {
  // FNV-1a over the folded units.
  std::size_t hash = 14695981039346656037ull;
  for (const char16_t c : name) {
    // Hashing the folded unit gives names that differ only in case the same hash.
    hash ^= FoldNameChar(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace ce
