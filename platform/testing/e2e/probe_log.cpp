/*
 * Reads the device log anew for each query and picks out the lines that hold the marker. Visit
 * does the slicing and matching; Lines and TimeLogged are callbacks on it, and Logged repeats
 * NeverLogged through WaitFor until the text turns up.
 */
#include "testing/e2e/probe_log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "testing/e2e/headless_device.h"

namespace ce::testing::e2e {

ProbeLog::ProbeLog(std::string source) : marker_(std::move(source) + ": ") {}

namespace {

// The stamp a device log line starts with ("2026-12-17T08:30:00.250Z").
std::optional<std::chrono::milliseconds> StampOf(const std::string& line) {
  std::tm utc{};
  int millis = 0;
  if (std::sscanf(line.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec, &millis) != 7)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm then
  // reads the fields as UTC, whatever the local time zone.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return std::chrono::seconds(::timegm(&utc)) + std::chrono::milliseconds(millis);
}

}  // namespace

void ProbeLog::Visit(std::size_t mark, const std::function<bool(const std::string& line, const std::string& text)>& visit) const {
  const std::string log = DeviceLog();
  // substr throws for a start beyond the end, so a mark past the log's size gives an empty stream
  // instead.
  std::istringstream in(mark < log.size() ? log.substr(mark) : std::string());
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(marker_);
    if (at != std::string::npos && !visit(line, line.substr(at + marker_.size()))) return;
  }
}

std::vector<std::string> ProbeLog::Lines(std::size_t mark) const {
  std::vector<std::string> lines;
  Visit(mark, [&](const std::string&, const std::string& text) {
    lines.push_back(text);
    return true;
  });
  return lines;
}

std::optional<std::chrono::milliseconds> ProbeLog::TimeLogged(std::size_t mark, const std::string& text) const {
  std::optional<std::chrono::milliseconds> time;
  Visit(mark, [&](const std::string& line, const std::string& logged) {
    // The whole text must match. The first match ends the visit even when its stamp cannot be
    // read, which leaves the result empty.
    if (logged != text) return true;
    time = StampOf(line);
    return false;
  });
  return time;
}

bool ProbeLog::Logged(std::size_t mark, const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return !NeverLogged(mark, text); }, timeout);
}

bool ProbeLog::NeverLogged(std::size_t mark, const std::string& text) const {
  const auto lines = Lines(mark);
  return std::find(lines.begin(), lines.end(), text) == lines.end();
}

}  // namespace ce::testing::e2e
