// Sets the test device's screen density for one test and puts the old one back.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "testing/temp_device.h"

class ScopedScreenDpi {
 public:
  explicit ScopedScreenDpi(int dpi) : previous_(Read()) { Write("screen.dpi=" + std::to_string(dpi) + "\n"); }
  ~ScopedScreenDpi() { Write(previous_, true); }
  ScopedScreenDpi(const ScopedScreenDpi&) = delete;
  ScopedScreenDpi& operator=(const ScopedScreenDpi&) = delete;

 private:
  static std::string Path() { return (ce::testing::TestDevicePath() / "device.conf").string(); }
  static std::string Read() {
    std::ifstream in(Path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Keeps every other setting; `whole` writes the text as it is.
  static void Write(const std::string& text, bool whole = false) {
    std::string out = whole ? std::string() : text;
    if (!whole) {
      std::istringstream lines(Read());
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("screen.dpi=", 0) != 0) out += line + "\n";
    } else {
      out = text;
    }
    std::ofstream(Path(), std::ios::trunc) << out;
  }

  std::string previous_;
};
