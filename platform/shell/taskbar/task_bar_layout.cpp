#include "shell/taskbar/task_bar_layout.h"

#include <algorithm>

namespace ce::shell {

TaskBarLayout LayOutTaskBar(int width, int height, int icons) {
  const int clock_width = 3 * height;
  TaskBarLayout layout{};
  const int gap = height / 4;
  const int icon = std::min(height, width);
  layout.start_icon = {0, 0, icon, height};
  const int clock_left = std::max(icon, width - clock_width - gap);
  layout.clock = {clock_left, 0, width, height};
  const int title_left = std::min(icon + gap / 2, clock_left);
  const int icons_left = std::max(title_left, clock_left - icons * height);
  layout.title = {title_left, 0, std::max(title_left, icons_left - gap), height};
  return layout;
}

}  // namespace ce::shell
