/*
 * Expands a printf-style UTF-16 format into a bounded target. The formatter copies literal text,
 * parses each conversion into a Spec, then fetches the argument and hands it to a routine for
 * integers, characters, strings or floating point, which does its own padding. Parsing and
 * fetching share one va_list, so arguments are consumed strictly in format order: a star width
 * comes before a star precision, and both before the value. Reading one argument with the wrong
 * type puts the later ones out of step.
 */
#include "kernel/text/wide_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "kernel/text/bounded_writer.h"
#include "kernel/text/cp1252.h"

namespace ce {
namespace {

// The size prefix of a conversion. For integers kLong reads the same 32-bit int as kDefault; kLong
// and kWide matter only to IsNarrow, where they force wide text.
enum class Size {
  kDefault,
  kChar,
  kShort,
  kLong,
  kLongLong,
  kPointer,
  kLongDouble,
  kWide,
};

// Precision -1 and 0 differ: the value 0 prints as "0" under %d but as nothing under %.0d.
struct Spec {
  bool left = false;
  bool zero = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  int width = 0;
  int precision = -1;  // none
  Size size = Size::kDefault;
  char16_t conversion = 0;
};

// Widths and precisions beyond this say nothing more: the output is bounded long before.
inline constexpr int kMaxField = 1 << 28;
// snprintf is asked for at most this many digits after the point.
inline constexpr int kMaxFloatPrecision = 400;

constexpr std::u16string_view kNull = u"(null)";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class Formatter {
 public:
  Formatter(std::span<char16_t> target, va_list* args) : out_(target), args_(args) {}

  std::size_t Run(const char16_t* format) {
    const char16_t* p = format;
    while (*p != 0) {
      if (*p != u'%') {
        out_.Put(*p++);
        continue;
      }
      Spec spec;
      p = ParseSpec(p + 1, spec);
      if (spec.conversion == 0) break;  // the format ended inside a conversion
      Convert(spec);
    }
    return out_.count();
  }

 private:
  // Reads flags, width, precision, size and conversion, in that order. At the end of the format it
  // returns the terminator's own position with conversion 0, so that Run stops instead of stepping
  // past it.
  const char16_t* ParseSpec(const char16_t* p, Spec& spec) {
    while (ParseFlag(*p, spec)) ++p;
    if (*p == u'*') {
      // A negative width from the arguments means left-justified.
      const long long width = va_arg(*args_, int);
      if (width < 0) spec.left = true;
      // The width is held as long long because INT_MIN cannot be negated as an int. After this the
      // width is never negative, which PutPaddedBy relies on when it casts to an unsigned type.
      spec.width = static_cast<int>(std::min(width < 0 ? -width : width, kMaxField + 0LL));
      ++p;
    } else {
      p = ParseNumber(p, spec.width);
    }
    if (*p == u'.') {
      ++p;
      if (*p == u'*') {
        const int precision = va_arg(*args_, int);
        spec.precision = precision < 0 ? -1 : std::min(precision, kMaxField);
        ++p;
      } else {
        // A point without digits means precision 0, not "none".
        spec.precision = 0;
        p = ParseNumber(p, spec.precision);
      }
    }
    p = ParseSize(p, spec.size);
    spec.conversion = *p;
    return *p == 0 ? p : p + 1;
  }

  static bool ParseFlag(char16_t c, Spec& spec) {
    switch (c) {
      case u'-':
        spec.left = true;
        return true;
      case u'0':
        spec.zero = true;
        return true;
      case u'+':
        spec.plus = true;
        return true;
      case u' ':
        spec.space = true;
        return true;
      case u'#':
        spec.alternate = true;
        return true;
      default:
        return false;
    }
  }

  // Adds digits onto value, which must start at 0. The test comes before the multiplication: the
  // largest value let through is 26843544, giving at most 268435449, so the int cannot overflow.
  // Further digits are still consumed once the value sticks at kMaxField.
  static const char16_t* ParseNumber(const char16_t* p, int& value) {
    for (; IsDigit(*p); ++p) {
      value = value >= kMaxField / 10 ? kMaxField : value * 10 + (*p - u'0');
    }
    return p;
  }

  static const char16_t* ParseSize(const char16_t* p, Size& size) {
    switch (*p) {
      case u'h':
        if (p[1] == u'h') {
          size = Size::kChar;
          return p + 2;
        }
        size = Size::kShort;
        return p + 1;
      case u'l':
        if (p[1] == u'l') {
          size = Size::kLongLong;
          return p + 2;
        }
        size = Size::kLong;
        return p + 1;
      case u'L':
        size = Size::kLongDouble;
        return p + 1;
      case u'w':
        size = Size::kWide;
        return p + 1;
      case u'z':
      case u't':
      case u'j':
        size = Size::kPointer;
        return p + 1;
      case u'I':
        if (p[1] == u'6' && p[2] == u'4') {
          size = Size::kLongLong;
          return p + 3;
        }
        if (p[1] == u'3' && p[2] == u'2') return p + 3;
        size = Size::kPointer;
        return p + 1;
      default:
        return p;
    }
  }

  void Convert(const Spec& spec) {
    switch (spec.conversion) {
      case u'd':
      case u'i': {
        const std::int64_t value = SignedArgument(spec.size);
        // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude
        // no signed type of that size can hold.
        const std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const char16_t sign = value < 0 ? u'-' : spec.plus ? u'+' : spec.space ? u' ' : 0;
        PutInteger(spec, magnitude, sign, 10, false);
        return;
      }
      case u'u':
        PutInteger(spec, UnsignedArgument(spec.size), 0, 10, false);
        return;
      case u'x':
      case u'X':
        PutInteger(spec, UnsignedArgument(spec.size), 0, 16, spec.conversion == u'X');
        return;
      case u'o':
        PutInteger(spec, UnsignedArgument(spec.size), 0, 8, false);
        return;
      // Prints two uppercase digits for each pointer byte, without 0x. Setting a precision also
      // switches off the zero flag in PutInteger, so a larger width is filled with spaces.
      case u'p': {
        Spec pointer = spec;
        pointer.alternate = false;
        pointer.precision = static_cast<int>(sizeof(void*) * 2);
        PutInteger(pointer, reinterpret_cast<std::uintptr_t>(va_arg(*args_, void*)), 0, 16, true);
        return;
      }
      case u'c':
      case u'C':
        PutCharacter(spec);
        return;
      case u's':
      case u'S':
        PutString(spec);
        return;
      case u'e':
      case u'E':
      case u'f':
      case u'F':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        PutFloat(spec);
        return;
      // The pointer is still fetched, to keep the following arguments in step.
      case u'n':
        // Never written through: a format string must not be able to store into memory.
        va_arg(*args_, void*);
        return;
      // No argument is consumed here, so one passed for an unknown conversion goes to the next
      // conversion instead.
      default:
        // "%%" and any conversion the formatter does not know print the character itself.
        out_.Put(spec.conversion);
        return;
    }
  }

  // Variadic calls promote char and short to int, so these are fetched as int and then cut down:
  // %hhd with 300 prints 44.
  std::int64_t SignedArgument(Size size) {
    switch (size) {
      case Size::kChar:
        return static_cast<signed char>(va_arg(*args_, int));
      case Size::kShort:
        return static_cast<short>(va_arg(*args_, int));
      case Size::kLongLong:
        return va_arg(*args_, long long);
      case Size::kPointer:
        return va_arg(*args_, std::intptr_t);
      default:
        return va_arg(*args_, int);
    }
  }

  std::uint64_t UnsignedArgument(Size size) {
    switch (size) {
      case Size::kChar:
        return static_cast<unsigned char>(va_arg(*args_, unsigned));
      case Size::kShort:
        return static_cast<unsigned short>(va_arg(*args_, unsigned));
      case Size::kLongLong:
        return va_arg(*args_, unsigned long long);
      case Size::kPointer:
        return va_arg(*args_, std::uintptr_t);
      default:
        return va_arg(*args_, unsigned);
    }
  }

  // A narrow argument: %C, %S, or h with c or s; w or l forces wide.
  static bool IsNarrow(const Spec& spec) {
    // The prefix is tested before the letter, so %hS is narrow and %lS wide. The hh prefix is not
    // kShort, so %hhs still reads wide text.
    if (spec.size == Size::kShort) return true;
    if (spec.size == Size::kLong || spec.size == Size::kWide) return false;
    return spec.conversion == u'C' || spec.conversion == u'S';
  }

  void PutInteger(const Spec& spec, std::uint64_t magnitude, char16_t sign, unsigned base,
                  bool upper) {
    const char* digit_set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Digits are collected lowest first and printed backwards. The longest case is a 64-bit value
    // in octal, 22 digits.
    char16_t digits[24];
    int count = 0;
    if (magnitude != 0 || spec.precision != 0) {
      do {
        digits[count++] = static_cast<char16_t>(digit_set[magnitude % base]);
        magnitude /= base;
      } while (magnitude != 0);
    }
    char16_t prefix[2];
    int prefix_length = 0;
    if (sign != 0) prefix[prefix_length++] = sign;
    int precision = spec.precision;
    // Zero gets no 0x, whether it printed as a single "0" or, with precision 0, as nothing.
    if (spec.alternate && base == 16 && count > 0 && !(count == 1 && digits[0] == u'0')) {
      prefix[prefix_length++] = u'0';
      prefix[prefix_length++] = upper ? u'X' : u'x';
    }
    // The octal prefix is an extra leading zero, made by raising the precision: 8 has the digits
    // "10", so precision 3 yields "010". A zero printed with %#.0o comes out as "0".
    if (spec.alternate && base == 8 && (count == 0 || digits[count - 1] != u'0')) {
      precision = std::max(precision, count + 1);
    }
    int zeros = std::max(precision - count, 0);
    // Zero fill yields to left alignment and to an explicit precision. It tests spec.precision
    // because the local copy may have been raised above. For %05d and -42, 5 - 1 - 2 gives two
    // zeros: "-0042".
    if (spec.zero && !spec.left && spec.precision < 0) {
      zeros = std::max(spec.width - prefix_length - count, zeros);
    }
    // For %8.3d and -42 there is one zero and 8 - 1 - 1 - 2 = 4 spaces, written before the sign: "
    // -042".
    const int padding = std::max(spec.width - prefix_length - zeros - count, 0);
    if (!spec.left) out_.Repeat(u' ', padding);
    for (int i = 0; i < prefix_length; ++i) out_.Put(prefix[i]);
    out_.Repeat(u'0', zeros);
    while (count > 0) out_.Put(digits[--count]);
    if (spec.left) out_.Repeat(u' ', padding);
  }

  void PutCharacter(const Spec& spec) {
    const int value = va_arg(*args_, int);
    const char16_t c = IsNarrow(spec) ? Cp1252ToUnit(static_cast<unsigned char>(value))
                                      : static_cast<char16_t>(value);
    const int padding = std::max(spec.width - 1, 0);
    if (!spec.left) out_.Repeat(u' ', padding);
    out_.Put(c);
    if (spec.left) out_.Repeat(u' ', padding);
  }

  // The precision limits reading as well as output, so text with at least that many characters
  // needs no terminator. It also cuts the null text: %.3s with a null pointer prints "(nu".
  void PutString(const Spec& spec) {
    const std::size_t limit =
        spec.precision < 0 ? SIZE_MAX : static_cast<std::size_t>(spec.precision);
    if (IsNarrow(spec)) {
      const char* text = va_arg(*args_, const char*);
      if (text == nullptr) {
        PutPadded(spec, kNull.substr(0, std::min(limit, kNull.size())));
        return;
      }
      const std::size_t length = strnlen(text, limit);
      PutPaddedBy(spec, length, [&] {
        for (std::size_t i = 0; i < length; ++i) {
          out_.Put(Cp1252ToUnit(static_cast<unsigned char>(text[i])));
        }
      });
      return;
    }
    const char16_t* text = va_arg(*args_, const char16_t*);
    if (text == nullptr) {
      PutPadded(spec, kNull.substr(0, std::min(limit, kNull.size())));
      return;
    }
    std::size_t length = 0;
    while (length < limit && text[length] != 0) ++length;
    PutPadded(spec, std::u16string_view(text, length));
  }

  void PutPadded(const Spec& spec, std::u16string_view text) {
    PutPaddedBy(spec, text.size(), [&] {
      for (const char16_t c : text) out_.Put(c);
    });
  }

  // The length must equal the number of units that body puts, since the padding is worked out
  // before body runs. Comparing first keeps the unsigned subtraction from wrapping when the text
  // is wider than the field.
  template <typename Body>
  void PutPaddedBy(const Spec& spec, std::size_t length, Body body) {
    const std::size_t width = static_cast<std::size_t>(spec.width);
    const std::size_t padding = width > length ? width - length : 0;
    if (!spec.left) out_.Repeat(u' ', padding);
    body();
    if (spec.left) out_.Repeat(u' ', padding);
  }

  void PutFloat(const Spec& spec) {
    // Both argument types are widened to long double, so one format with L serves them all. Width,
    // left alignment and the zero flag stay out of that format and are applied below.
    const long double value =
        spec.size == Size::kLongDouble ? va_arg(*args_, long double) : va_arg(*args_, double);
    // The C library renders the digits from a format built here, never from the caller's text.
    char format[16];
    int f = 0;
    format[f++] = '%';
    if (spec.plus) format[f++] = '+';
    if (spec.space) format[f++] = ' ';
    if (spec.alternate) format[f++] = '#';
    if (spec.precision >= 0) format[f++] = '.', format[f++] = '*';
    format[f++] = 'L';
    format[f++] = static_cast<char>(spec.conversion);
    format[f] = '\0';
    const int precision = std::min(spec.precision, kMaxFloatPrecision);

    const auto render = [&](char* buffer, std::size_t size) {
      return spec.precision >= 0 ? std::snprintf(buffer, size, format, precision, value)
                                 : std::snprintf(buffer, size, format, value);
    };
    char small[512];
    std::string large;
    const char* digits = small;
    int length = render(small, sizeof small);
    // snprintf returns the full length without the terminator, so a result equal to the buffer
    // size was already cut. For example, 1e300 with %.300f needs 602 characters and is rendered
    // again into the string.
    if (length >= static_cast<int>(sizeof small)) {
      large.resize(static_cast<std::size_t>(length) + 1);
      length = render(large.data(), large.size());
      digits = large.data();
    }
    if (length <= 0) return;

    // Zeros of the width go after the sign (and after 0x of %a), and only for finite numbers.
    std::size_t lead = 0;
    if (digits[0] == '-' || digits[0] == '+' || digits[0] == ' ') lead = 1;
    const bool hex = spec.conversion == u'a' || spec.conversion == u'A';
    if (hex && length >= static_cast<int>(lead) + 2) lead += 2;
    const int padding = std::max(spec.width - length, 0);
    // Infinities and NaNs are padded with spaces instead. For %08.2f and -3.5, the text "-3.50"
    // leaves three zeros, inserted at index 1: "-0003.50".
    const bool zeros = spec.zero && !spec.left && std::isfinite(value);
    if (!spec.left && !zeros) out_.Repeat(u' ', padding);
    for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
      if (zeros && i == lead) out_.Repeat(u'0', padding);
      out_.Put(static_cast<char16_t>(static_cast<unsigned char>(digits[i])));
    }
    if (spec.left) out_.Repeat(u' ', padding);
  }

  BoundedWriter<char16_t> out_;
  // Borrowed from FormatWide and advanced by each fetch; it must stay valid until Run returns.
  va_list* args_;
};

}  // namespace

// Works on a copy so that the caller's list is not advanced here. The copy is also needed to take
// an address: on platforms where va_list is an array type, the parameter has decayed to a pointer
// and &args would have the wrong type. A null format yields length 0.
std::size_t FormatWide(std::span<char16_t> target, const char16_t* format, va_list args) {
  if (format == nullptr) return 0;
  va_list copy;
  va_copy(copy, args);
  const std::size_t length = Formatter(target, &copy).Run(format);
  va_end(copy);
  return length;
}

}  // namespace ce
