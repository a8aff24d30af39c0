// Numbers from and to wide text. The device's long is 32 bits, so the long forms are limited to
// that range and report ERANGE beyond it, as they did there.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "ce/text.h"

namespace {

// One more than the largest 32-bit value, so a clamped magnitude still fails the range checks of
// both ToLong and wcstoul.
inline constexpr std::uint64_t kBeyond32 = std::uint64_t{1} << 32;

struct ParsedInteger {
  std::uint64_t magnitude = 0;  // at most kBeyond32: anything larger has overflowed
  bool negative = false;
  const char16_t* end = nullptr;
};

// 99 is above every accepted base, so any other character, the terminator included, ends the digit
// loop.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  return 99;
}

// When no digits are found, or the base or text is unusable, the magnitude is 0 and end stays at
// the start of the text, before any skipped spaces or sign.
ParsedInteger ParseInteger(const char16_t* text, int base) {
  ParsedInteger parsed;
  parsed.end = text;
  if (text == nullptr || base < 0 || base == 1 || base > 36) return parsed;
  const char16_t* p = text;
  while (iswspace(*p)) ++p;
  if (*p == u'+' || *p == u'-') parsed.negative = *p++ == u'-';
  // The prefix counts only if a hex digit follows. Otherwise "0xg" parses as the number 0 and ends
  // at the 'x'.
  const bool hex_prefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16;
  if ((base == 0 || base == 16) && hex_prefix) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = p[0] == u'0' ? 8 : 10;
  }
  const char16_t* digits = p;
  for (int d; (d = DigitValue(*p)) < base; ++p) {
    // Clamping at each step keeps the product far below 64 bits, at most 2^32 * 36 + 35. The loop
    // runs on after overflow so that end lands behind the whole number.
    parsed.magnitude = std::min(parsed.magnitude * base + d, kBeyond32);
  }
  if (p != digits) parsed.end = p;
  return parsed;
}

template <typename Char>
void SetEnd(Char** end, const char16_t* at) {
  if (end != nullptr) *end = const_cast<char16_t*>(at);
}

long ToLong(const ParsedInteger& parsed) {
  // The negative side reaches one further: -2147483648 is in range, while 2147483648 sets ERANGE
  // and returns INT32_MAX.
  const std::uint64_t limit = parsed.negative ? std::uint64_t{1} << 31 : INT32_MAX;
  if (parsed.magnitude > limit) {
    errno = ERANGE;
    return parsed.negative ? INT32_MIN : INT32_MAX;
  }
  const auto magnitude = static_cast<long>(parsed.magnitude);
  return parsed.negative ? -magnitude : magnitude;
}

// The buffer size is not known here, so the caller must provide enough room: a 32-bit value in
// radix 2 takes 33 units with its terminator. A radix outside 2 to 36 produces an empty string.
char16_t* ToText(std::uint64_t magnitude, bool negative, char16_t* out, int radix) {
  if (out == nullptr) return nullptr;
  if (radix < 2 || radix > 36) {
    out[0] = u'\0';
    return out;
  }
  char16_t digits[40];
  int count = 0;
  // Runs at least once, so that 0 prints as "0".
  do {
    const auto d = static_cast<int>(magnitude % radix);
    digits[count++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'a' + d - 10);
    magnitude /= radix;
  } while (magnitude != 0);
  char16_t* p = out;
  if (negative) *p++ = u'-';
  while (count > 0) *p++ = digits[--count];
  *p = u'\0';
  return out;
}

}  // namespace

long wcstol(const char16_t* text, char16_t** end, int base) {
  const ParsedInteger parsed = ParseInteger(text, base);
  SetEnd(end, parsed.end);
  return ToLong(parsed);
}

unsigned long wcstoul(const char16_t* text, char16_t** end, int base) {
  const ParsedInteger parsed = ParseInteger(text, base);
  SetEnd(end, parsed.end);
  if (parsed.magnitude > UINT32_MAX) {
    errno = ERANGE;
    return UINT32_MAX;
  }
  // A minus sign negates modulo 2^32 without an error: "-1" gives 4294967295.
  const auto value = static_cast<std::uint32_t>(parsed.magnitude);
  return parsed.negative ? static_cast<std::uint32_t>(0 - value) : value;
}

double wcstod(const char16_t* text, char16_t** end) {
  // Set up front so that returning without a number leaves end at the start of the text.
  SetEnd(end, text);
  if (text == nullptr) return 0.0;
  const char16_t* p = text;
  while (iswspace(*p)) ++p;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  // Numbers are ASCII: the candidate characters are copied to hand to the C++ library, which
  // reads them the same in every locale.
  std::string ascii;
  // A sign is copied only right after an exponent letter, so "1e-5+2" yields "1e-5". Stopping at
  // other signs also keeps from_chars from accepting a second minus, as in "--5".
  for (const char16_t* q = p; *q > 0x20 && *q < 0x7F && *q != u'+' && *q != u'-'; ++q) {
    ascii.push_back(static_cast<char>(*q));
    if ((*q == u'e' || *q == u'E' || *q == u'p' || *q == u'P') && (q[1] == u'+' || q[1] == u'-')) {
      ascii.push_back(static_cast<char>(*++q));
    }
  }
  std::chars_format format = std::chars_format::general;
  std::size_t skip = 0;
  // from_chars expects hex digits without their 0x, so the prefix is skipped: "0x1.8p1" gives 3.
  if (ascii.size() > 2 && ascii[0] == '0' && (ascii[1] == 'x' || ascii[1] == 'X')) {
    format = std::chars_format::hex;
    skip = 2;
  }
  double value = 0.0;
  const auto [stop, error] =
      std::from_chars(ascii.data() + skip, ascii.data() + ascii.size(), value, format);
  if (error == std::errc::invalid_argument) return 0.0;
  if (error == std::errc::result_out_of_range) {
    errno = ERANGE;
    value = HUGE_VAL;
  }
  // Each copied character stands for one wide unit, so the offset in the copy, prefix included, is
  // also the offset from p.
  SetEnd(end, p + (stop - ascii.data()));
  return negative ? -value : value;
}

int _wtoi(const char16_t* text) { return static_cast<int>(_wtol(text)); }
long _wtol(const char16_t* text) { return wcstol(text, nullptr, 10); }
double _wtof(const char16_t* text) { return wcstod(text, nullptr); }

// Only base 10 shows a sign; the other bases show the 32-bit pattern, as on the device.
char16_t* _itow(int value, char16_t* out, int radix) {
  // With -1, radix 10 gives "-1" and radix 16 gives "ffffffff". Widening before the negation lets
  // the lowest int through as 2147483648.
  const bool negative = radix == 10 && value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::int64_t>(value) : static_cast<std::uint32_t>(value);
  return ToText(magnitude, negative, out, radix);
}

// Where the host's long is wider than 32 bits, the upper part is dropped.
char16_t* _ltow(long value, char16_t* out, int radix) {
  return _itow(static_cast<int>(value), out, radix);
}

char16_t* _ultow(unsigned long value, char16_t* out, int radix) {
  return ToText(static_cast<std::uint32_t>(value), false, out, radix);
}
