// Character classes of WCHAR, the same in every locale: the letters are those of the blocks the
// case tables cover plus the scripts without case that the device shows (Hebrew, Arabic, Thai,
// kana, CJK and Hangul).
#include <algorithm>
#include <array>

#include "ce/text.h"
#include "kernel/text/case_map.h"

namespace {

struct Range {
  char16_t first;
  char16_t last;
};

constexpr std::array kLetters = std::to_array<Range>({
    {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA},
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F}, {0x0370, 0x0373}, {0x0376, 0x0377},
    {0x037B, 0x037D}, {0x037F, 0x037F}, {0x0386, 0x0386}, {0x0388, 0x03FF}, {0x0400, 0x0481},
    {0x048A, 0x052F}, {0x0531, 0x0556}, {0x0561, 0x0587}, {0x05D0, 0x05EA}, {0x0620, 0x064A},
    {0x0E01, 0x0E30}, {0x1E00, 0x1EFF}, {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x4E00, 0x9FFF},
    {0xAC00, 0xD7A3}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
});

// Lower-case letters that have no upper-case partner in the simple mapping.
constexpr std::array<char16_t, 6> kCaselessLower = {0x00DF, 0x0138, 0x0149, 0x0390, 0x03B0, 0x0587};

constexpr std::array kSpaces = std::to_array<Range>({
    {0x0009, 0x000D},
    {0x0020, 0x0020},
    {0x0085, 0x0085},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
});

template <std::size_t N>
bool InRanges(const std::array<Range, N>& ranges, char16_t c) {
  const auto range = std::lower_bound(ranges.begin(), ranges.end(), c,
                                      [](const Range& r, char16_t v) { return r.last < v; });
  return range != ranges.end() && c >= range->first;
}

}  // namespace

char16_t towlower(char16_t c) { return ce::ToLower(c); }
char16_t towupper(char16_t c) { return ce::ToUpper(c); }

int iswdigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int iswxdigit(char16_t c) {
  return iswdigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int iswspace(char16_t c) { return InRanges(kSpaces, c); }
int iswalpha(char16_t c) { return InRanges(kLetters, c); }
int iswalnum(char16_t c) { return iswalpha(c) || iswdigit(c); }
int iswupper(char16_t c) { return ce::ToLower(c) != c; }

int iswlower(char16_t c) {
  return ce::ToUpper(c) != c ||
         std::find(kCaselessLower.begin(), kCaselessLower.end(), c) != kCaselessLower.end();
}

int iswcntrl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// ASCII and Latin-1 punctuation and symbols, and the general punctuation block.
int iswpunct(char16_t c) {
  if (c < 0x80) return c > 0x20 && c < 0x7F && !iswalnum(c);
  if (c >= 0xA1 && c <= 0xBF) return c != 0xAA && c != 0xB5 && c != 0xBA;
  return c == 0xD7 || c == 0xF7 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E);
}
