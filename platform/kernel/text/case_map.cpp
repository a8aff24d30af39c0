/*
 * Maps single UTF-16 units between cases through two sorted tables of runs, and builds the
 * case-blind comparisons on the lower-case direction. The inline mappers answer ASCII themselves
 * and come here for the rest, where a binary search finds the one run that could hold the unit. A
 * unit outside the runs, surrogate halves included, comes back unchanged, so mapping never alters
 * a string's length.
 */
#include "kernel/text/case_map.h"

#include <algorithm>
#include <array>

namespace ce {
namespace {

// A run of characters that map by the same offset: every one of them (step 1) or every other
// one starting at `first` (step 2, the alternating upper/lower pairs of the extended blocks).
struct CaseRun {
  char16_t first;
  char16_t last;
  // Added to the character; negative where the partner lies lower.
  int delta;
  int step;
};

// Runs must stay in ascending order without overlap, as the search relies on it. A partner may lie
// in a distant block: 0x0130 with delta -199 gives 0x0069, plain "i".
constexpr std::array kToLower = std::to_array<CaseRun>({
    {0x0041, 0x005A, 32, 1},  {0x00C0, 0x00D6, 32, 1},   {0x00D8, 0x00DE, 32, 1},
    {0x0100, 0x012E, 1, 2},   {0x0130, 0x0130, -199, 1}, {0x0132, 0x0136, 1, 2},
    {0x0139, 0x0147, 1, 2},   {0x014A, 0x0176, 1, 2},    {0x0178, 0x0178, -121, 1},
    {0x0179, 0x017D, 1, 2},   {0x0370, 0x0372, 1, 2},    {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 116, 1}, {0x0386, 0x0386, 38, 1},   {0x0388, 0x038A, 37, 1},
    {0x038C, 0x038C, 64, 1},  {0x038E, 0x038F, 63, 1},   {0x0391, 0x03A1, 32, 1},
    {0x03A3, 0x03AB, 32, 1},  {0x03CF, 0x03CF, 8, 1},    {0x03D8, 0x03EE, 1, 2},
    {0x03F4, 0x03F4, -60, 1}, {0x03F7, 0x03F7, 1, 1},    {0x03F9, 0x03F9, -7, 1},
    {0x03FA, 0x03FA, 1, 1},   {0x03FD, 0x03FF, -130, 1}, {0x0400, 0x040F, 80, 1},
    {0x0410, 0x042F, 32, 1},  {0x0460, 0x0480, 1, 2},    {0x048A, 0x04BE, 1, 2},
    {0x04C0, 0x04C0, 15, 1},  {0x04C1, 0x04CD, 1, 2},    {0x04D0, 0x052E, 1, 2},
    {0x0531, 0x0556, 48, 1},  {0x1E00, 0x1E94, 1, 2},    {0x1EA0, 0x1EFE, 1, 2},
    {0xFF21, 0xFF3A, 32, 1},
});

// Not the exact inverse of the other table, since several characters can share one upper-case
// form: 0x00B5 + 743 gives 0x039C, whose lower case is 0x03BC, not 0x00B5.
constexpr std::array kToUpper = std::to_array<CaseRun>({
    {0x0061, 0x007A, -32, 1},  {0x00B5, 0x00B5, 743, 1},  {0x00E0, 0x00F6, -32, 1},
    {0x00F8, 0x00FE, -32, 1},  {0x00FF, 0x00FF, 121, 1},  {0x0101, 0x012F, -1, 2},
    {0x0131, 0x0131, -232, 1}, {0x0133, 0x0137, -1, 2},   {0x013A, 0x0148, -1, 2},
    {0x014B, 0x0177, -1, 2},   {0x017A, 0x017E, -1, 2},   {0x017F, 0x017F, -300, 1},
    {0x0371, 0x0373, -1, 2},   {0x0377, 0x0377, -1, 1},   {0x037B, 0x037D, 130, 1},
    {0x03AC, 0x03AC, -38, 1},  {0x03AD, 0x03AF, -37, 1},  {0x03B1, 0x03C1, -32, 1},
    {0x03C2, 0x03C2, -31, 1},  {0x03C3, 0x03CB, -32, 1},  {0x03CC, 0x03CC, -64, 1},
    {0x03CD, 0x03CE, -63, 1},  {0x03D0, 0x03D0, -62, 1},  {0x03D1, 0x03D1, -57, 1},
    {0x03D5, 0x03D5, -47, 1},  {0x03D6, 0x03D6, -54, 1},  {0x03D7, 0x03D7, -8, 1},
    {0x03D9, 0x03EF, -1, 2},   {0x03F0, 0x03F0, -86, 1},  {0x03F1, 0x03F1, -80, 1},
    {0x03F2, 0x03F2, 7, 1},    {0x03F3, 0x03F3, -116, 1}, {0x03F5, 0x03F5, -96, 1},
    {0x03F8, 0x03F8, -1, 1},   {0x03FB, 0x03FB, -1, 1},   {0x0430, 0x044F, -32, 1},
    {0x0450, 0x045F, -80, 1},  {0x0461, 0x0481, -1, 2},   {0x048B, 0x04BF, -1, 2},
    {0x04C2, 0x04CE, -1, 2},   {0x04CF, 0x04CF, -15, 1},  {0x04D1, 0x052F, -1, 2},
    {0x0561, 0x0586, -48, 1},  {0x1E01, 0x1E95, -1, 2},   {0x1EA1, 0x1EFF, -1, 2},
    {0xFF41, 0xFF5A, -32, 1},
});

template <std::size_t N>
constexpr bool SortedAndApart(const std::array<CaseRun, N>& runs) {
  for (std::size_t i = 1; i < N; ++i) {
    // Equality is refused as well, because both ends of a run are inclusive.
    if (runs[i].first <= runs[i - 1].last) return false;
  }
  return true;
}

static_assert(SortedAndApart(kToLower) && SortedAndApart(kToUpper));

template <std::size_t N>
char16_t Map(const std::array<CaseRun, N>& runs, char16_t c) {
  // The first run whose last character is not below c.
  const auto run = std::lower_bound(runs.begin(), runs.end(), c,
                                    [](const CaseRun& r, char16_t v) { return r.last < v; });
  // The search only bounds c from above, so c may still fall in the gap before the run or on the
  // wrong half of a pair. For lower case, 0x0101 is at offset 1 of the step 2 run from 0x0100 and
  // stays as it is, while 0x0102 at offset 2 becomes 0x0103.
  if (run == runs.end() || c < run->first || (c - run->first) % run->step != 0) return c;
  return static_cast<char16_t>(c + run->delta);
}

}  // namespace

char16_t ToLowerBeyondAscii(char16_t c) { return Map(kToLower, c); }
char16_t ToUpperBeyondAscii(char16_t c) { return Map(kToUpper, c); }

int CompareIgnoreCase(std::u16string_view a, std::u16string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t x = ToLower(a[i]);
    const char16_t y = ToLower(b[i]);
    // Order follows the lower-case unit values, so "_" (0x5F) sorts before "Z", which is compared
    // as "z" (0x7A).
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal common parts the shorter string comes first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  // Mapping is unit for unit, so different lengths can never match and need no scan.
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

}  // namespace ce
