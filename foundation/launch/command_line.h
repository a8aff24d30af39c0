// Splitting a stored command into the program and its arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SplitCommand {
  std::u16string program;
  // None when the command carries no arguments; empty text after a quoted program with nothing
  // behind it.
  std::optional<std::u16string> arguments;
};

// A quoted program ("\"\Program Files\x.exe\" -a") is the text between the quotes, and everything
// behind the closing quote, leading blank included, is the arguments. An unquoted command that
// names an existing file is the program whole. Otherwise the command splits at its first blank
// when that comes after its first "." (or it has no "."): "tmail.exe -service x" splits, while
// "\Program Files\App\app.exe" stays whole. Programs are at most 259 characters: a longer one comes
// back empty, which no launcher starts, rather than cut into another name.
SplitCommand SplitCommandLine(std::u16string_view command);
