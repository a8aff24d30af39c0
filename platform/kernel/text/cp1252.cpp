/*
 * Converts between Windows-1252 and UTF-16, using a table for bytes 0x80 to 0x9F and equal values
 * elsewhere. The string conversions go unit by unit through a bounded writer, so the returned
 * length covers the whole source even when the target is short or empty.
 */
#include "kernel/text/cp1252.h"

#include <array>

#include "kernel/text/bounded_writer.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

// 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t Cp1252ToUnit(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<unsigned char> UnitToCp1252(char16_t unit) {
  // Units 0x80 to 0x9F must go through the table: 0x0081 is found at index 1 and gives byte 0x81,
  // but 0x0080 is absent and has no byte.
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<unsigned char>(unit);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == unit) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

ConvertResult DecodeCp1252(std::string_view source, std::span<char16_t> target) {
  BoundedWriter<char16_t> out(target);
  for (const char byte : source) out.Put(Cp1252ToUnit(static_cast<unsigned char>(byte)));
  // Every byte has a unit, so decoding never replaces anything.
  return {out.count(), false};
}

ConvertResult EncodeCp1252(std::u16string_view source, std::span<char> target, char default_char) {
  BoundedWriter<char> out(target);
  bool replaced = false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char16_t unit = source[i];
    if (const auto byte = UnitToCp1252(unit)) {
      out.Put(static_cast<char>(*byte));
      continue;
    }
    const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < source.size() &&
                      source[i + 1] >= 0xDC00 && source[i + 1] < 0xE000;
    // Skips the low half, so a pair yields one default character; a lone surrogate also yields
    // one.
    if (pair) ++i;
    out.Put(default_char);
    replaced = true;
  }
  return {out.count(), replaced};
}

}  // namespace ce
