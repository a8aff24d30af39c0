// Windows-1252, the device's 8-bit code page (CP_ACP). Every byte has a character: the five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the
// same value, so that any byte string survives a round trip.
#pragma once

#include <optional>

namespace ce {

char16_t Cp1252ToUnit(unsigned char byte);

// The byte for a character, or nothing when the code page has none.
std::optional<unsigned char> UnitToCp1252(char16_t unit);

}  // namespace ce
