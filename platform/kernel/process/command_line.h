// Command lines as the device passes them: one string, not an argument vector.
#pragma once

#include <string>
#include <string_view>

namespace ce {

struct ProgramAndArguments {
  std::u16string_view program;    // without its quotes
  std::u16string_view arguments;  // the rest, after the blanks that follow the program
};

// Splits "\"\Program Files\x.exe\" -a b" or "x.exe -a b" at the end of the first token.
ProgramAndArguments SplitCommandLine(std::u16string_view command_line);

// The command line a program started from the host gets: its arguments joined by single spaces,
// each one that holds a blank (or is empty) in double quotes.
std::u16string JoinHostArguments(int argc, char** argv);

// The process's own command line, which CeRunWinMain sets and GetCommandLine returns.
void SetProgramCommandLine(std::u16string command_line);
std::u16string& ProgramCommandLine();

}  // namespace ce
