// Decimal numbers as people type them into text fields and as the registry keeps some of them.
#pragma once

#include <cstdint>
#include <string_view>

// The leading decimal integer of a text: optional blanks, an optional sign, then digits up to the
// first other character; no digits gives 0. Values beyond the int32 range are clamped to it.
std::int32_t ParseDecimal(std::u16string_view text);
