// cectl: starts, stops and drives an emulated device. `cectl --help` lists the commands.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cectl::Invocation invocation = cectl::ParseCommandLine(args);
  // The device is chosen before any platform call reads it.
  if (invocation.device) ::setenv("CE_DEVICE", invocation.device->c_str(), 1);
  cectl::Console console{std::cout, std::cerr};
  const int code = cectl::Run(invocation, console);
  std::cout.flush();
  return code;
}
