// Sets the test device's network settings ("net.*" lines of its device.conf) for one test.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "testing/temp_device.h"

inline void SetDeviceSettings(const std::map<std::string, std::string>& values) {
  const auto path = ce::testing::TestDevicePath() / "device.conf";
  std::string kept;
  {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      const auto equals = line.find('=');
      if (equals == std::string::npos || !values.contains(line.substr(0, equals))) kept += line + "\n";
    }
  }
  for (const auto& [key, value] : values) kept += key + "=" + value + "\n";
  std::ofstream(path, std::ios::trunc) << kept;
}
