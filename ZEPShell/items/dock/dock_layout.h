// The dock's geometry as plain functions of its fields and the screen: its folder, the size of a
// colour background, the placeholder's size, the opacity kept in range and the place of a docked
// dock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

#include "engine/effects/dock_effect.h"
#include "engine/items/dock_item.h"

// A colour background's side never goes beyond this, whatever a theme file says.
inline constexpr int kMaxDockSide = 2048;

// The folder of the children's files: "<parent>\Dock_<name>", the name made a plain folder name.
std::u16string DockFolder(std::u16string_view parentFolder, std::u16string_view name);

// A colour background's width: a stored 0 (or less) is the screen's width against the top or the
// bottom edge, else 50 pixels at 96 DPI; never beyond kMaxDockSide.
int DockColourWidth(std::int32_t stored, std::int32_t alignment, int screenWidth, int dpiX);
int DockColourHeight(std::int32_t stored, std::int32_t alignment, int screenHeight, int dpiY);

// The grey square that stands in for an image that does not load: 32 pixels at 96 DPI.
SIZE DockPlaceholderSize(int dpiX, int dpiY);

// The opacity in 0..100 and the mask level it gives a background without alpha.
std::int32_t ClampOpacity(std::int32_t percent);
int OpacityMaskLevel(std::int32_t percent);

// Where a dock of `size` wanting (x, y) goes inside `bounds` (its owner's, in the same
// coordinates): against its edge, the other coordinate kept; floating keeps both.
POINT DockedPosition(std::int32_t alignment, POINT wanted, SIZE size, const RECT& bounds);

DockedEdge EdgeOf(std::int32_t alignment);
