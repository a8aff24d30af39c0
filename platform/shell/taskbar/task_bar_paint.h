// Drawing the task bar: its background, the start flag, the foreground window's title and the time.
#pragma once

#include "ce/gdi.h"
#include "shell/taskbar/task_bar_layout.h"

namespace ce::shell {

// Paints the whole bar with the given title; `start_pressed` shows the start icon held down.
void PaintTaskBar(HDC dc, const RECT& client, const TaskBarLayout& layout, const char16_t* title,
                  bool start_pressed);

}  // namespace ce::shell
