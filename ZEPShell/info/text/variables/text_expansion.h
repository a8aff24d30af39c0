// Expansion of a typed text into the text an item shows: "\n" typed as two characters becomes a
// line break, and every key of the variable table is replaced by its value, pass after pass, until
// a pass finds none. A pass replaces the first occurrence of each variable in table order, so a
// variable typed twice is replaced in the next pass. An inserted value is never scanned again:
// a value that holds a key (an owner name holding "%Owner%") ends the expansion like any other.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The value of a table row for the parameter typed after its key (empty for rows without one).
using VariableValueOf = std::function<std::u16string(int row, std::u16string_view parameter)>;

std::u16string ExpandTextVariables(std::u16string_view text, const VariableValueOf& valueOf);

// Every backslash followed by "n" becomes a line feed.
void ReplaceLineBreakEscapes(std::u16string& text);
