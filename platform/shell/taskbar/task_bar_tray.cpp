/*
 * Turns the notification records gwes lists into 16-bit bitmaps, blits them into the bar and
 * routes taps to the matching record. Refresh builds the list that Paint and Tap walk by index,
 * and both take their squares from the same layout call with the same count, so a tap lands on the
 * icon drawn there.
 */
#include "shell/taskbar/task_bar_tray.h"

#include "shell/notify/tray.h"

namespace ce::shell {

void TaskBarTray::Refresh() {
  icons_.clear();
  for (gwes::wire::TrayRecord& record : TrayIcons()) {
    Icon icon{std::move(record), nullptr};
    const int side = static_cast<int>(icon.record.side);
    if (side > 0) icon.picture.reset(CreateBitmap(side, side, 1, 16, icon.record.icon.data()));
    icons_.push_back(std::move(icon));
  }
}

void TaskBarTray::Paint(HDC dc, const TaskBarLayout& layout) const {
  const HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  for (int i = 0; i < Count(); ++i) {
    const Icon& icon = icons_[static_cast<std::size_t>(i)];
    if (!icon.picture) continue;
    const RECT square = TrayIconSquare(layout, i, Count());
    // Squares left of the tray did not fit. With five icons and room for two, indices 0 to 2 are
    // skipped and the oldest two stay; Tap skips the same ones.
    if (square.left < layout.tray.left) continue;
    const int side = static_cast<int>(icon.record.side);
    const SelectedObject selected(source, icon.picture.get());
    BitBlt(dc, square.left + (square.right - square.left - side) / 2, square.top + (square.bottom - square.top - side) / 2,
           side, side, source, 0, 0, SRCCOPY);
  }
  DeleteDC(source);
}

bool TaskBarTray::Tap(HWND bar, const TaskBarLayout& layout, int x, int y) const {
  for (int i = 0; i < Count(); ++i) {
    const RECT square = TrayIconSquare(layout, i, Count());
    if (square.left < layout.tray.left || !PointIn(square, x, y)) continue;
    TapTrayIcon(bar, icons_[static_cast<std::size_t>(i)].record);
    return true;
  }
  return false;
}

}  // namespace ce::shell
