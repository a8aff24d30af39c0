// Drawing the task bar: its background, the start flag, the foreground window's title and the time
// or the "ok" button.
#pragma once

#include "ce/gdi.h"
#include "shell/taskbar/task_bar_layout.h"

namespace ce::shell {

// What the stylus holds down on the bar.
enum class TaskBarPress { kNothing, kStart, kDone };

// Paints the whole bar with the given title. With `done_button` the window in front asked for the
// "ok" button, which takes the place of the time; `pressed` shows the part held down.
void PaintTaskBar(HDC dc, const RECT& client, const TaskBarLayout& layout, const char16_t* title, bool done_button,
                  TaskBarPress pressed);

}  // namespace ce::shell
