#include "shell/taskbar/task_bar_layout.h"

#include <algorithm>

namespace ce::shell {

TaskBarLayout LayOutTaskBar(int width, int height, int tray_icons) {
  const int clock_width = 3 * height;
  TaskBarLayout layout{};
  const int gap = height / 4;
  const int icon = std::min(height, width);
  layout.start_icon = {0, 0, icon, height};
  const int clock_left = std::max(icon, width - clock_width - gap);
  layout.clock = {clock_left, 0, width, height};
  const int title_left = std::min(icon + gap / 2, clock_left);
  // Two squares left of the time belong to the shell's icons (notifications, volume).
  const int icons_left = std::max(title_left, clock_left - 2 * height);
  // On a bar too narrow for them all, the tray keeps what fits (the newest are left out).
  const int tray_left = std::max(title_left, icons_left - std::max(0, tray_icons) * height);
  layout.tray = {tray_left, 0, icons_left, height};
  layout.title = {title_left, 0, std::max(title_left, tray_left - gap), height};
  return layout;
}

}  // namespace ce::shell
