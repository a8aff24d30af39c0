// The text of a forecast document's elements and attributes as the registry takes it: numbers as
// their leading integer, texts decoded (UTF-8, entity references) and trimmed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Element and attribute texts are cut to this many bytes.
inline constexpr std::size_t kTagTextLimit = 99;

// At most kTagTextLimit bytes of `text`; a UTF-8 character that the cut would split is left out
// whole.
std::string_view CapTagText(std::string_view text);

// The leading decimal integer (blanks, a sign, digits); 0 without digits. Long digit runs saturate.
int ParseTagNumber(std::string_view text);

// UTF-8 text decoded to UTF-16 (bytes that are not well-formed UTF-8 count one unit each), its
// entity references replaced, then without leading and trailing white space and apostrophes.
std::u16string ParseTagText(std::string_view text);
