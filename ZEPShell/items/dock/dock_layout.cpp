/*
 * Turns a dock's stored fields and the screen's size and DPI into pixel sizes, positions, mask
 * levels and a folder path, keeping no state between calls. Stored sizes and opacities are brought
 * into range here, and an alignment other than the four edges counts as floating.
 */
#include "items/dock/dock_layout.h"

#include <algorithm>

#include "engine/items/folder_names.h"
#include "foundation/files/path_text.h"

namespace {

// Adding 48, half of 96, rounds to the nearest pixel: 50 at 120 DPI is (6000 + 48) / 96 = 63.
int Scale(int length, int dpi) { return (length * dpi + 48) / 96; }

int ColourSide(std::int32_t stored, bool fillScreen, int screenSide, int dpi) {
  // The default goes in before the clamp, so a screen wider than kMaxDockSide is cut too.
  if (stored <= 0) stored = fillScreen ? screenSide : Scale(50, dpi);
  return std::clamp<std::int32_t>(stored, 0, kMaxDockSide);
}

}  // namespace

std::u16string DockFolder(std::u16string_view parentFolder, std::u16string_view name) {
  return AddBackslash(parentFolder) + u"Dock_" + PlainFolderName(name);
}

int DockColourWidth(std::int32_t stored, std::int32_t alignment, int screenWidth, int dpiX) {
  return ColourSide(stored, alignment == kDockTop || alignment == kDockBottom, screenWidth, dpiX);
}

int DockColourHeight(std::int32_t stored, std::int32_t alignment, int screenHeight, int dpiY) {
  return ColourSide(stored, alignment == kDockLeft || alignment == kDockRight, screenHeight, dpiY);
}

SIZE DockPlaceholderSize(int dpiX, int dpiY) { return SIZE{Scale(32, dpiX), Scale(32, dpiY)}; }

std::int32_t ClampOpacity(std::int32_t percent) { return std::clamp<std::int32_t>(percent, 0, 100); }

// The division rounds down: 50 gives 12750 / 100 = 127. Clamping first already keeps the result in
// 0..255.
int OpacityMaskLevel(std::int32_t percent) { return (ClampOpacity(percent) * 255 / 100) & 0xFF; }

POINT DockedPosition(std::int32_t alignment, POINT wanted, SIZE size, const RECT& bounds) {
  switch (alignment) {
    case kDockLeft:
      wanted.x = bounds.left;
      break;
    case kDockBottom:
      wanted.y = bounds.bottom - size.cy;
      break;
    case kDockRight:
      wanted.x = bounds.right - size.cx;
      break;
    case kDockTop:
      wanted.y = bounds.top;
      break;
    default:
      break;
  }
  return wanted;
}

DockedEdge EdgeOf(std::int32_t alignment) {
  switch (alignment) {
    case kDockLeft:
      return DockedEdge::Left;
    case kDockBottom:
      return DockedEdge::Bottom;
    case kDockRight:
      return DockedEdge::Right;
    case kDockTop:
      return DockedEdge::Top;
    default:
      return DockedEdge::None;
  }
}
