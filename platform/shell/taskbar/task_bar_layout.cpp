#include "shell/taskbar/task_bar_layout.h"

#include <algorithm>

namespace ce::shell {

TaskBarLayout LayOutTaskBar(int width, int height, int icons, int tray_icons) {
  const int clock_width = 3 * height;
  TaskBarLayout layout{};
  const int gap = height / 4;
  const int icon = std::min(height, width);
  layout.start_icon = {0, 0, icon, height};
  const int clock_left = std::max(icon, width - clock_width - gap);
  layout.clock = {clock_left, 0, width, height};
  const int title_left = std::min(icon + gap / 2, clock_left);
  const int icons_left = std::max(title_left, clock_left - icons * height);
  // The tray sits left of both of the shell's squares, whether or not the notification icon shows;
  // on a bar too narrow for all its icons it keeps what fits (the newest are left out).
  const int tray_right = std::max(title_left, clock_left - 2 * height);
  const int tray_left = std::max(title_left, tray_right - std::max(0, tray_icons) * height);
  layout.tray = {tray_left, 0, tray_right, height};
  const int title_right = tray_icons > 0 ? std::min(tray_left, icons_left) : icons_left;
  layout.title = {title_left, 0, std::max(title_left, title_right - gap), height};
  return layout;
}

}  // namespace ce::shell
