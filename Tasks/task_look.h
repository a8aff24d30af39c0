// The grid's colours: the background's gradient and the constant alpha it is laid over the screen
// with, and the selection frame's fill.
#pragma once

#include <windows.h>

namespace tasks {

inline constexpr COLORREF kGradientTop = RGB(128, 128, 128);
inline constexpr COLORREF kGradientBottom = RGB(69, 4, 106);
inline constexpr BYTE kBackgroundAlpha = 192;
inline constexpr COLORREF kSelectionFill = RGB(64, 64, 64);

}  // namespace tasks
