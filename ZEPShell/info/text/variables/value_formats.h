// How the text variables write their numbers and read the registry's state values.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// "%d".
std::u16string DecimalText(long long value);
// A fixed number of decimals, as "%.2f" writes it.
std::u16string FixedText(double value, int decimals);
// value / whole × 100, truncated toward zero; 0 when the whole is not above 0.
long long PercentOf(double value, double whole);

// The string value, `fallback` when the key or the value is missing.
std::u16string ReadStateText(HKEY root, const char16_t* key, const char16_t* value,
                             const std::u16string& fallback = {});
