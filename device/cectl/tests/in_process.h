// Running a cectl command line in the test's own process, against the test program's device.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"

namespace cectl::in_process {

struct Result {
  int code;
  std::string out;
  std::string err;
};

inline Result Cectl(const std::vector<std::string>& argv) {
  std::ostringstream out;
  std::ostringstream err;
  Console console{out, err};
  const int code = Run(ParseCommandLine(argv), console);
  return {code, out.str(), err.str()};
}

}  // namespace cectl::in_process
