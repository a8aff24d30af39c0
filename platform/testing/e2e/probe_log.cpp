#include "testing/e2e/probe_log.h"

#include <algorithm>
#include <sstream>

#include "testing/e2e/headless_device.h"

namespace ce::testing::e2e {

ProbeLog::ProbeLog(std::string source) : marker_(std::move(source) + ": ") {}

std::vector<std::string> ProbeLog::Lines(std::size_t mark) const {
  const std::string log = DeviceLog();
  std::vector<std::string> lines;
  std::istringstream in(mark < log.size() ? log.substr(mark) : std::string());
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(marker_);
    if (at != std::string::npos) lines.push_back(line.substr(at + marker_.size()));
  }
  return lines;
}

bool ProbeLog::Logged(std::size_t mark, const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return !NeverLogged(mark, text); }, timeout);
}

bool ProbeLog::NeverLogged(std::size_t mark, const std::string& text) const {
  const auto lines = Lines(mark);
  return std::find(lines.begin(), lines.end(), text) == lines.end();
}

}  // namespace ce::testing::e2e
