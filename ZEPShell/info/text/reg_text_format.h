// The registry text's output: the format with its data keyword replaced, and the value texts.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::u16string_view kRegTextDataKeyword = u"%Data%";
// Shown for the value when its key cannot be read.
inline constexpr std::u16string_view kRegTextError = u"Err";

// Every "%Data%" (exact case, left to right) becomes `value`; then every backslash followed by
// "n" becomes a line feed.
std::u16string FormatRegText(std::u16string_view format, std::u16string_view value);
