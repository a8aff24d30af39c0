/*
 * Splits a command line into program and arguments, builds one from a host argument vector, and
 * holds the process's own line. Splitting copies nothing: both results are views into the caller's
 * string, which must outlive them.
 */
#include "kernel/process/command_line.h"

#include "kernel/files/host_name.h"

namespace ce {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

ProgramAndArguments SplitCommandLine(std::u16string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  std::u16string_view program;
  if (at < line.size() && line[at] == u'"') {
    const auto close = line.find(u'"', at + 1);
    // Without a closing quote the program runs to the end of the line and the arguments are empty.
    const auto end = close == std::u16string_view::npos ? line.size() : close;
    program = line.substr(at + 1, end - at - 1);
    at = end == line.size() ? end : end + 1;
  } else {
    const auto start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    program = line.substr(start, at - start);
  }
  while (at < line.size() && IsBlank(line[at])) ++at;
  return {program, line.substr(at)};
}

std::u16string JoinHostArguments(int argc, char** argv) {
  std::u16string line;
  for (int i = 1; i < argc; ++i) {
    // An argument that can't be converted becomes an empty one and is written as "", so the
    // arguments after it keep their positions.
    auto argument = FromHostName(argv[i]).value_or(u"");
    if (i > 1) line += u' ';
    const bool quote = argument.empty() || argument.find_first_of(u" \t") != std::u16string::npos;
    if (quote) line += u'"';
    line += argument;
    if (quote) line += u'"';
  }
  return line;
}

void SetProgramCommandLine(std::u16string command_line) { ProgramCommandLine() = std::move(command_line); }

std::u16string& ProgramCommandLine() {
  static auto* line = new std::u16string;  // GetCommandLine's buffer stays valid until exit
  return *line;
}

}  // namespace ce
