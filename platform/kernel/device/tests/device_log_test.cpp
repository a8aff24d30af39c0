/*
 * Writes to the device's real log and reads the lines back by source name. Lines from earlier runs
 * count too, so the exact counts need a device folder whose log has none from these sources.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/device/device_log.h"
#include "kernel/device/device_root.h"

namespace {

std::vector<std::string> LogLinesWith(const std::string& marker) {
  std::ifstream log(ce::DeviceRunDir() / "device.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);)
    if (line.find(marker) != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(DeviceLog, LineCarriesSourceAndTextOnOneLine) {
  ce::AppendDeviceLog("vibrator", "on\nfor 200 ms");
  const auto lines = LogLinesWith("vibrator: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("vibrator: on for 200 ms"), std::string::npos);
}

TEST(DeviceLog, ConcurrentWritersNeverInterleave) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      // Four threads of 50 lines give the 200 expected below. The run of 200 x's ends each line,
      // so a line cut or mixed with another would fail the tail check.
      for (int i = 0; i < 50; ++i) ce::AppendDeviceLog("race", "writer " + std::to_string(t) + " " + std::string(200, 'x'));
    });
  for (auto& writer : writers) writer.join();
  const auto lines = LogLinesWith("race: ");
  ASSERT_EQ(lines.size(), 200u);
  for (const auto& line : lines) EXPECT_EQ(line.substr(line.size() - 200), std::string(200, 'x'));
}

}  // namespace
