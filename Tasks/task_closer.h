// Closing programs from Tasks. One window is closed by the first rule of an ordered table that
// fits it: most programs get WM_CLOSE and WM_QUIT, a few known ones the command or keys that end
// them. After a close every top-level window is told WM_HIBERNATE, on which the desktop gives
// back the memory of its pages not shown. Tasks never waits on a program it closes: what is
// sent gives up after kCloseSendTimeoutMs or at once on a hung program.
#pragma once

#include <string>

#include <windows.h>

#include "task_list.h"

namespace tasks {

inline constexpr UINT kCloseSendTimeoutMs = 2000;

// What the rules look at of a window, read once without sending it anything.
struct ClosingWindow {
  HWND window = nullptr;
  DWORD processId = 0;
  std::u16string className;
  std::u16string title;
  std::u16string programPath;  // the device path of its process's program, in lower case

  static ClosingWindow Of(HWND window);
};

// Closes the program behind the window by the first rule that fits it.
void CloseTaskWindow(const SpecialWindows& special, HWND window);
void CloseTaskWindow(const SpecialWindows& special, const ClosingWindow& target);

// Dispatches what waits in this thread's queue (a quit among it is dropped: the caller ends Tasks
// itself), then closes every entry after the first but the kept window, the kept window's
// process and the desktop's window.
void CloseAllTasks(const TaskList& list, HWND kept);

// Starts "mvxsettings.exe" from the folder of the task bar program's program; nothing without
// the bar's window.
void RunBarSettings(HWND systemTaskBar);
// WM_CLOSE to the task bar program's window, given up after kCloseSendTimeoutMs or at once when
// the bar hangs; nothing without that window.
void ExitTaskBarProgram(HWND systemTaskBar);

}  // namespace tasks
