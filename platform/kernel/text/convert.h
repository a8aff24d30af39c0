// Conversions between UTF-16 and the 8-bit encodings, for the rest of the layer (host paths and
// SQLite text are UTF-8; scripts and INI files are Windows-1252). Each pass writes what fits into
// the target and counts everything, so one call with an empty target measures.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ce {

struct ConvertResult {
  std::size_t length = 0;  // units or bytes the whole source needs
  bool replaced = false;   // something was ill-formed or had no character in the target
};

// Each maximal ill-formed UTF-8 subsequence becomes one U+FFFD.
ConvertResult DecodeUtf8(std::string_view source, std::span<char16_t> target);
// A lone surrogate becomes U+FFFD.
ConvertResult EncodeUtf8(std::u16string_view source, std::span<char> target);

ConvertResult DecodeCp1252(std::string_view source, std::span<char16_t> target);
// A character the code page lacks (a surrogate pair counts as one) becomes `default_char`.
ConvertResult EncodeCp1252(std::u16string_view source, std::span<char> target, char default_char);

std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);

}  // namespace ce
