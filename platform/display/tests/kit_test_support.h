// Small surfaces with known pixels for the display kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ce/display_kit.h"

namespace ce::display::testing {

// A failed creation is reported with EXPECT, since ASSERT cannot be used in a function that
// returns a value. The null surface is then returned, so callers that go on to use it must check.
inline PixelSurfacePtr MakeSurface(int width, int height, WORD fill) {
  PixelSurfacePtr s(PixelSurfaceCreate(width, height));
  EXPECT_NE(s, nullptr);
  PixelBuffer b{};
  if (s && PixelSurfaceLockPixels(s.get(), &b)) {
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<WORD*>(reinterpret_cast<std::uint8_t*>(b.pixels) + y * b.pitch);
      for (int x = 0; x < width; ++x) row[x] = fill;
    }
    PixelSurfaceUnlockPixels(s.get());
  }
  return s;
}

// A surface whose rows are given, top row first.
inline PixelSurfacePtr MakeSurface(std::initializer_list<std::vector<WORD>> rows) {
  // The list must not be empty, and the first row sets the width: longer rows are cut to it, and a
  // shorter one would be read past its end.
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.begin()->size());
  PixelSurfacePtr s = MakeSurface(width, height, 0);
  PixelBuffer b{};
  if (s && PixelSurfaceLockPixels(s.get(), &b)) {
    int y = 0;
    for (const auto& r : rows) {
      auto* row = reinterpret_cast<WORD*>(reinterpret_cast<std::uint8_t*>(b.pixels) + y++ * b.pitch);
      for (int x = 0; x < width; ++x) row[x] = r[x];
    }
    PixelSurfaceUnlockPixels(s.get());
  }
  return s;
}

inline WORD At(PixelSurface* s, int x, int y) {
  PixelBuffer b{};
  // A failed lock shows up as 0xDEAD in the caller's comparison, so tests should not use that
  // value as a pixel. The coordinates are not checked against the surface.
  if (!PixelSurfaceLockPixels(s, &b)) return 0xDEAD;
  const WORD v = reinterpret_cast<const WORD*>(reinterpret_cast<const std::uint8_t*>(b.pixels) + y * b.pitch)[x];
  PixelSurfaceUnlockPixels(s);
  return v;
}

inline void Put(PixelSurface* s, int x, int y, WORD v) {
  PixelBuffer b{};
  // A failed lock leaves the surface unchanged without reporting it.
  if (!PixelSurfaceLockPixels(s, &b)) return;
  reinterpret_cast<WORD*>(reinterpret_cast<std::uint8_t*>(b.pixels) + y * b.pitch)[x] = v;
  PixelSurfaceUnlockPixels(s);
}

// The whole surface, row by row, for comparing pictures.
inline std::vector<std::vector<WORD>> Rows(PixelSurface* s) {
  // Indexed as rows[y][x]. Each pixel is read through At with a lock of its own, which is
  // acceptable only for small surfaces.
  std::vector<std::vector<WORD>> rows(PixelSurfaceGetHeight(s));
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < PixelSurfaceGetWidth(s); ++x) rows[y].push_back(At(s, x, y));
  return rows;
}

}  // namespace ce::display::testing
