// What the clock tests share: pictures written as plain 24-bit bitmaps onto the test device, the
// city database library in the device's Windows folder, and reading a drawn surface back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/images/imaging_factory.h"
#include "testing/temp_device.h"

namespace clock_tests {

inline constexpr COLORREF kKey = 0xFF00FF;

inline std::filesystem::path HostOf(const std::string& devicePath) {
  std::string relative = devicePath;
  for (char& c : relative)
    if (c == '\\') c = '/';
  while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
  return ce::testing::TestDevicePath() / "fs" / relative;
}

inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A bottom-up 24-bit bitmap file at the device path, each pixel from `color`(x, y) (rows from the top).
inline void WriteBitmap(const std::string& devicePath, int width, int height,
                        const std::function<COLORREF(int, int)>& color) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<std::uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  PutLe(file, static_cast<std::uint32_t>(54 + stride * height), 4);
  PutLe(file, 0, 4);
  PutLe(file, 54, 4);
  PutLe(file, 40, 4);
  PutLe(file, static_cast<std::uint32_t>(width), 4);
  PutLe(file, static_cast<std::uint32_t>(height), 4);
  PutLe(file, 1, 2);
  PutLe(file, 24, 2);
  for (int i = 0; i < 6; ++i) PutLe(file, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = color(x, y);
      file.push_back(GetBValue(c));
      file.push_back(GetGValue(c));
      file.push_back(GetRValue(c));
    }
    for (int pad = width * 3; pad < stride; ++pad) file.push_back(0);
  }
  const auto path = HostOf(devicePath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

inline void WriteSolidBitmap(const std::string& devicePath, int width, int height, COLORREF color) {
  WriteBitmap(devicePath, width, height, [color](int, int) { return color; });
}

// What the program has from its start: the imaging factory (held for the rest of the run) and the
// city database library where it finds it, before the first clock asks for a zone.
inline void PrepareDevice() {
  static const bool imaging = (CoInitializeEx(nullptr, COINIT_MULTITHREADED), AcquireImagingFactory());
  ASSERT_TRUE(imaging);
  const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
  std::filesystem::create_directories(windows);
  std::filesystem::copy_file(build / "citydb.dll", windows / "citydb.dll",
                             std::filesystem::copy_options::skip_existing);
}

// The screen keeps 16 bits a pixel: colours come back within a few steps.
inline bool Near(COLORREF actual, COLORREF expected, int tolerance = 8) {
  const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
         close(GetBValue(actual), GetBValue(expected));
}

// 20 seconds into the minute: a clock read a moment later still shows the same minute.
inline SYSTEMTIME Utc(int year, int month, int day, int hour, int minute) {
  SYSTEMTIME t{};
  t.wSecond = 20;
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

}  // namespace clock_tests
