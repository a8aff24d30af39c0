// For the dock end-to-end tests: dock records spelled out as the desktop stores them, the colours
// that tell a dock on screen, and a theme folder emptied before each test seeds its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "own_theme.h"
#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace dock_theme {

using namespace theme_files;

struct Screen {
  int width;
  int height;
  int dpi;
  int Scaled(int length) const { return length * dpi / 96; }
  int TaskBar() const { return Scaled(26); }
};

constexpr COLORREF kDockRed = RGB(255, 0, 0);
constexpr COLORREF kDockGreen = RGB(0, 255, 0);
constexpr COLORREF kDockBlue = RGB(0, 0, 255);
constexpr COLORREF kDockYellow = RGB(255, 255, 0);

enum DockEdge : std::uint32_t { kFloating = 0, kLeft = 1, kBottom = 2, kRight = 3, kTop = 4 };

// A colour dock by default, against the top edge as wide as the screen; children's rectangles
// relative to it.
struct DockRecord {
  int left = 0;
  int top = 0;
  std::uint32_t z = 1;
  std::string imagePath{};
  std::string name = "Bar";
  DockEdge edge = kTop;
  bool hideByDefault = false;
  bool hideAfterExecuting = false;
  std::int32_t opacity = 100;
  bool lockItems = false;
  std::string folder{};
  bool colourStyle = true;
  std::int32_t width = 0;
  std::int32_t height = 40;
  COLORREF colour = kDockRed;
  bool relativeChildren = true;
  // A saved dock's record holds the rectangle it was laid out at, this wide; 0 leaves it empty.
  std::int32_t laidOutWidth = 0;
};

inline Bytes DockFile(const DockRecord& d) {
  const auto at = [](std::int32_t v) { return Int32(static_cast<std::uint32_t>(v)); };
  const Bytes payload =
      Concat({at(d.left), at(d.top), at(d.left + d.laidOutWidth), at(d.top + (d.laidOutWidth ? d.height : 0)), Int32(d.z), WireString(d.imagePath), WireString(d.name),
              Int32(d.edge), Byte(d.hideByDefault ? 1 : 0), Byte(d.hideAfterExecuting ? 1 : 0), at(d.opacity),
              Byte(d.lockItems ? 1 : 0), WireString(d.folder), Byte(d.colourStyle ? 1 : 0), at(d.width), at(d.height),
              Int32(d.colour), Byte(d.relativeChildren ? 1 : 0)});
  return Concat({Int32(4), Framed(payload)});
}

// The screen is RGB565: a pure colour comes back near itself.
inline bool IsColour(COLORREF actual, COLORREF expected) { return ce::testing::e2e::Near(actual, expected, 24); }
inline bool IsRed(COLORREF c) { return IsColour(c, kDockRed); }

// Every pixel of the rectangle's corners and centre, two pixels inside, has the colour.
inline bool Filled(const ce::testing::e2e::Image& shot, const RECT& r, COLORREF colour) {
  for (const POINT p : {POINT{r.left + 2, r.top + 2}, POINT{r.right - 3, r.top + 2}, POINT{r.left + 2, r.bottom - 3},
                        POINT{r.right - 3, r.bottom - 3}, ce::testing::e2e::Centre(r)}) {
    if (!IsColour(shot.At(p), colour)) return false;
  }
  return true;
}
// No pixel of those has it.
inline bool Free(const ce::testing::e2e::Image& shot, const RECT& r, COLORREF colour) {
  for (const POINT p : {POINT{r.left + 2, r.top + 2}, POINT{r.right - 3, r.top + 2}, POINT{r.left + 2, r.bottom - 3},
                        POINT{r.right - 3, r.bottom - 3}, ce::testing::e2e::Centre(r)}) {
    if (IsColour(shot.At(p), colour)) return false;
  }
  return true;
}

// The theme folder as the test seeds it, nothing left of an earlier test's pages or docks.
inline void EmptyTheme() {
  RemoveDefaultThemeFiles();
  std::error_code ignored;
  std::filesystem::remove_all(ce::testing::e2e::HostPath(kTheme), ignored);
}

// A dock's ".item" file read back field by field; `ok` false when it is cut short or of another type.
struct StoredDock {
  bool ok = false;
  std::int32_t left = 0, top = 0;
  std::string imagePath, name, folder;
  std::int32_t edge = 0, opacity = 0, width = 0, height = 0, colour = 0;
  bool hideByDefault = false, hideAfterExecuting = false, lockItems = false, colourStyle = false, relativeChildren = false;
};

inline StoredDock ReadDock(const Bytes& file) {
  StoredDock d;
  std::size_t at = 0;
  bool cut = false;
  const auto int32 = [&] {
    const std::int32_t v = FieldAt(file, at);
    if (file.size() < at + 4) cut = true;
    at += 4;
    return v;
  };
  const auto byte = [&] {
    if (at >= file.size()) cut = true;
    return at < file.size() ? file[at++] != 0 : false;
  };
  const auto text = [&] {
    const std::int32_t units = int32();
    std::string out;
    for (std::int32_t i = 0; i < units && !cut; ++i) {
      if (at + 2 > file.size()) cut = true;
      else out += static_cast<char>(file[at]);
      at += 2;
    }
    return out;
  };
  if (int32() != 4) return d;
  int32();
  d.left = int32();
  d.top = int32();
  int32();
  int32();
  int32();
  d.imagePath = text();
  d.name = text();
  d.edge = int32();
  d.hideByDefault = byte();
  d.hideAfterExecuting = byte();
  d.opacity = int32();
  d.lockItems = byte();
  d.folder = text();
  d.colourStyle = byte();
  d.width = int32();
  d.height = int32();
  d.colour = int32();
  d.relativeChildren = byte();
  d.ok = !cut;
  return d;
}

inline bool Exists(const std::string& device_path) {
  return std::filesystem::exists(ce::testing::e2e::HostPath(device_path));
}

}  // namespace dock_theme
