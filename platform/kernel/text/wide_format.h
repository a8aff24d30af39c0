// The platform's wide printf: %s is a wide string and %hs or %S an 8-bit (Windows-1252) one, %c a
// wide character, l is 32 bits as on the device (ll and I64 are 64), and a null string prints as
// "(null)". Floating-point conversions (%f %e %g) are there too. %n writes nothing.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <span>

namespace ce {

// Writes what fits into `target` (no terminator) and returns the length of the whole output.
std::size_t FormatWide(std::span<char16_t> target, const char16_t* format, va_list args);

}  // namespace ce
