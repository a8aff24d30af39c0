// cectl's command line: global options, then a command from the table with its arguments.
//   cectl [--device DIR] COMMAND [ARGS...]      cectl --help      cectl COMMAND --help
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cectl {

struct Console {
  std::ostream& out;
  std::ostream& err;
};

using Arguments = std::span<const std::string>;
using Handler = int (*)(Arguments args, Console& console);

struct CommandSpec {
  std::string_view name;     // one or two words ("reg get")
  std::string_view usage;    // the arguments
  std::string_view summary;
  int min_args;
  int max_args;  // -1: any number
  Handler handler;
};

std::span<const CommandSpec> Commands();

struct Invocation {
  std::optional<std::string> device;
  bool help = false;                     // --help: the whole usage, or the command's
  const CommandSpec* command = nullptr;
  std::vector<std::string> args;
  std::string error;                     // set when the line is wrong
};

// `argv` without the program name.
Invocation ParseCommandLine(std::span<const std::string> argv);

void PrintUsage(std::ostream& out);
void PrintCommandUsage(const CommandSpec& command, std::ostream& out);

// Runs a parsed line: help, a usage error (exit 2) or the command.
int Run(const Invocation& invocation, Console& console);

}  // namespace cectl
