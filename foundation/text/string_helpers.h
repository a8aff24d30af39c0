// Trimming a wide string in place and printf-style formatting into one.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// Trims the left end when `left` is set, then the right end when `right` is set. Each end first
// loses everything outside the last run of characters from `set` (nothing when the string is
// made of such characters only), then any spaces that are left there.
void TrimString(std::u16string& text, std::u16string_view set, bool left, bool right);

// The platform formatter's output (wvsprintf: %s takes a wide string), at most 1023 characters.
void FormatText(std::u16string& out, LPCWSTR format, ...);
