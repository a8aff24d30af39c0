// The text variables a text item's text may hold: each row a picker label and a token such as
// "%T12%" or "%Free:|<Name of card>|%". A token with a parameter holds its placeholder between two
// "|"; in a typed text it is written as its key (the part before the first "|"), the parameter and
// a closing "%". The row number is the variable's identity: its value and what it watches are
// looked up by it.
#pragma once

#include <cstddef>
#include <string_view>

struct TextVariable {
  const char16_t* description;
  const char16_t* token;
};

inline constexpr int kTextVariableCount = 106;

// kTextVariableCount rows, then a row of two nulls that ends every walk.
extern const TextVariable TextVariableTable[kTextVariableCount + 1];

// The part of the row's token that a text must hold: up to the first "|", or the whole token.
std::u16string_view VariableKey(int row);
// Whether the row's token takes a parameter.
bool VariableTakesParameter(int row);
