// Where the task bar puts its parts: the start icon at the left, the time at the right, the
// shell's two icons left of the time, the tray's icons left of those, and the foreground window's
// title (the navigation bar text) between the start icon and the icons. Plain arithmetic on the bar's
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
  RECT tray;  // the tray's squares, one a bar's height wide for each icon that fits, the newest leftmost
};

// The time gets room for "12:59 PM" in the bar's font (three bar heights); the parts never
// overlap, and the title shrinks to nothing before the icon or the time is cut. The title ends
// before the `icons` squares the shell's icons take left of the time (the volume icon always, the
// notification icon while one is active), so a long title uses the room an absent icon leaves; with
// `tray_icons`, it ends before the tray, which sits left of both of the shell's squares.
TaskBarLayout LayOutTaskBar(int width, int height, int icons = 2, int tray_icons = 0);

// The square of the tray's icon `index` of `count` (0 the newest), counted from the shell's icons
// leftwards; on a narrow bar the newest may lie left of `tray`, and are not shown.
inline RECT TrayIconSquare(const TaskBarLayout& layout, int index, int count) {
  const int side = layout.tray.bottom - layout.tray.top;
  const int left = layout.tray.right - (count - index) * side;
  return {left, layout.tray.top, left + side, layout.tray.bottom};
}

inline bool PointIn(const RECT& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace ce::shell
