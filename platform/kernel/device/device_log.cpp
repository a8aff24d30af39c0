/*
 * Builds one UTC-stamped line in memory and appends it to the log in the run folder. A failure is
 * silent: the caller is not told that the line was lost.
 */
#include "kernel/device/device_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "kernel/device/device_root.h"

namespace ce {

void AppendDeviceLog(std::string_view source, std::string_view text) {
  const auto now = std::chrono::system_clock::now();
  const auto seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part within the second: 1700000000123 gives 123.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));

  std::string line;
  line.reserve(64 + source.size() + text.size());
  line.append(stamp).append(" ").append(std::to_string(::getpid())).append(" ");
  line.append(source).append(": ");
  // Replaced one for one, so "\r\n" becomes two spaces.
  for (char c : text) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
  line.push_back('\n');

  // Opened anew for each line, so a deleted log comes back with the next one. The mode counts only
  // when the file is created.
  const int fd = ::open((DeviceRunDir() / "device.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write per line: O_APPEND makes each land whole at the end, whoever else is writing.
  [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
  ::close(fd);
}

}  // namespace ce
