// The colours of the shell's own windows. The Today background comes from the theme's colour table
// in the registry (HKLM "Software\Microsoft\Color" "SHColor", an array of COLORREF), so a theme
// that rewrites the table recolours the desktop on its next paint.
#pragma once

#include "ce/gdi.h"

namespace ce::shell {

inline constexpr int kTodayBackgroundEntry = 4;
// What the desktop shows when the table is missing or too short: the seed's Today background.
inline constexpr COLORREF kDefaultTodayBackground = RGB(255, 255, 255);

inline constexpr COLORREF kTaskBarBackground = RGB(0, 48, 128);
inline constexpr COLORREF kTaskBarText = RGB(255, 255, 255);

COLORREF TodayBackgroundColour();

}  // namespace ce::shell
