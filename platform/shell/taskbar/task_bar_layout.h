// Where the task bar puts its parts: the start icon at the left, the time at the right and the
// foreground window's title (the navigation bar text) between them. Plain arithmetic on the bar's
// size, so hit-testing needs no screen.
#pragma once

#include "ce/window.h"

namespace ce::shell {

// The band's height at 96 DPI; the device scales it with its DPI (52 pixels at 192).
inline constexpr int kTaskBarHeightAt96 = 26;

struct TaskBarLayout {
  RECT start_icon;  // the square the start flag is drawn in and taps on it land in
  RECT title;
  RECT clock;
};

// The time gets room for "12:59 PM" in the bar's font (three bar heights); the parts never
// overlap, and the title shrinks to nothing before the icon or the time is cut. The title ends
// before the `icons` squares the shell's icons take left of the time (the volume icon always, the
// notification icon while one is active), so a long title uses the room an absent icon leaves.
TaskBarLayout LayOutTaskBar(int width, int height, int icons = 2);

inline bool PointIn(const RECT& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace ce::shell
