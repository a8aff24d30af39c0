// A screen for the effects' tests: it counts the frames the display presents, keeps the last one
// and passes each on to the process's own screen image, so that captures of the screen see them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "display/screen_sink.h"
#include "engine/effects/screen_effects.h"
#include "engine/shell/shell_context.h"
#include "gwes/server/window_server.h"

namespace effects_testing {

class CountingScreen final : public ce::display::ScreenSink {
 public:
  CountingScreen() : inner_(ce::display::CurrentScreenSink()) {}

  SIZE Size() override { return inner_.Size(); }
  bool IsInFront(HWND window) override { return acceptAll || inner_.IsInFront(window); }
  bool WriteFrame(HWND window, const ce::gwes::Surface& frame, const RECT& rect) override {
    const bool written = inner_.WriteFrame(window, frame, rect);
    ++frames;
    width = frame.width();
    last.resize(static_cast<std::size_t>(frame.width()) * frame.height());
    for (int y = 0; y < frame.height(); ++y)
      std::memcpy(&last[static_cast<std::size_t>(y) * width], frame.Row(y), sizeof(WORD) * width);
    if (onFrame) onFrame(frames);
    return written;
  }

  WORD At(int x, int y) const { return last[static_cast<std::size_t>(y) * width + x]; }

  int frames = 0;
  int width = 0;
  std::vector<WORD> last;
  std::function<void(int)> onFrame;  // after each frame, with its number from 1
  bool acceptAll = false;             // frames of windows not in front are shown too

 private:
  ce::display::ScreenSink& inner_;
};

// A screen of the given size and density with a counting display; the display goes with the test.
class EffectsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ReleaseDisplay();
    SetMainWindow(nullptr);
    SetTabBarAccess({});
  }

  void UseScreen(int width, int height, int dpi) {
    ReleaseDisplay();
    ce::gwes::Server().ResizeScreen(width, height);
    GetScreenMetrics() = ScreenMetrics{dpi, dpi, 0};
  }

  CountingScreen screen;
  ce::display::ScopedScreenSink sink{screen};
};

// A surface whose every pixel is f(x, y).
template <class Pixel>
PixelSurfacePtr MakePicture(int width, int height, Pixel pixel) {
  PixelSurfacePtr picture(PixelSurfaceCreate(width, height));
  PixelBuffer b{};
  if (picture && PixelSurfaceLockPixels(picture.get(), &b)) {
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<WORD*>(reinterpret_cast<std::uint8_t*>(b.pixels) + y * b.pitch);
      for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
    }
    PixelSurfaceUnlockPixels(picture.get());
  }
  return picture;
}

inline PixelSurfacePtr MakePlainPicture(int width, int height, WORD colour) {
  return MakePicture(width, height, [colour](int, int) { return colour; });
}

inline WORD PixelOf(PixelSurface* surface, int x, int y) {
  PixelBuffer b{};
  if (!PixelSurfaceLockPixels(surface, &b)) return 0;
  const WORD v = reinterpret_cast<const WORD*>(reinterpret_cast<const std::uint8_t*>(b.pixels) + y * b.pitch)[x];
  PixelSurfaceUnlockPixels(surface);
  return v;
}

// Where rows [from, to) of the last frame first differ from the picture's ("" when they match).
inline std::string FirstDifference(const CountingScreen& screen, PixelSurface* picture, int from, int to) {
  PixelBuffer b{};
  if (!PixelSurfaceLockPixels(picture, &b)) return "no pixels";
  std::string where;
  for (int y = from; y < to && where.empty(); ++y) {
    const auto* row = reinterpret_cast<const WORD*>(reinterpret_cast<const std::uint8_t*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < b.width && where.empty(); ++x)
      if (screen.At(x, y) != row[x]) where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  PixelSurfaceUnlockPixels(picture);
  return where;
}

}  // namespace effects_testing
