// What the meter tests share: an owner whose host the test controls (the battery it reports, the
// events it fires, the screen's density) and which records the scripts it is asked to run, pictures written as
// plain bitmaps onto the test device, and the imaging factory the program holds from its start.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "engine/items/tests/recording_host.h"
#include "engine/serial/tests/device_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"

namespace meter_tests {

inline bool ImagingReady() {
  static const bool ready = (CoInitializeEx(nullptr, COINIT_MULTITHREADED), AcquireImagingFactory());
  return ready;
}

using item_tests::ScriptRun;
using MeterOwner = item_tests::RecordingOwner;

// A bottom-up 24-bit bitmap file, each pixel from `colour`(x, y) (rows from the top).
inline Bytes BitmapFile(int width, int height, const std::function<COLORREF(int, int)>& colour) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  Bytes file = Concat({Bytes{'B', 'M'}, Int32(54 + stride * height), Int32(0), Int32(54), Int32(40),
                       Int32(static_cast<std::uint32_t>(width)), Int32(static_cast<std::uint32_t>(height)),
                       Bytes{1, 0, 24, 0}, Int32(0), Int32(stride * height), Int32(0), Int32(0), Int32(0), Int32(0)});
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      file.push_back(GetBValue(c));
      file.push_back(GetGValue(c));
      file.push_back(GetRValue(c));
    }
    file.insert(file.end(), stride - static_cast<std::uint32_t>(width) * 3, 0);
  }
  return file;
}

// The screen keeps 16 bits a pixel: colours come back within a few steps.
inline bool Near(COLORREF actual, COLORREF expected, int tolerance = 8) {
  const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
         close(GetBValue(actual), GetBValue(expected));
}

}  // namespace meter_tests
