// One entry of the task list: a top-level window that stands for a running program, with what
// the grid shows of it (icon and title) and where it was last drawn.
#pragma once

#include <string>

#include <windows.h>

#include "foundation/handles/gdi_handles.h"

namespace tasks {

// The shell's large icon of the program behind `programPath`; Pocket Outlook's programs show the
// icons of their shortcuts. Null when the shell has none.
HICON LoadTaskIcon(const std::u16string& programPath);

class RunningTask {
 public:
  // Reads the window once: its process, class, title (its parent's when its own is empty), and
  // the icon of its program.
  explicit RunningTask(HWND window);
  RunningTask(const RunningTask&) = delete;
  RunningTask& operator=(const RunningTask&) = delete;

  HWND window() const { return window_; }
  DWORD processId() const { return processId_; }
  const std::u16string& className() const { return className_; }
  const std::u16string& title() const { return title_; }
  bool isDialogClass() const { return isDialogClass_; }
  HICON icon() const { return icon_.get(); }
  // The program path as the hide command stores it.
  std::u16string ProgramPath() const;

  // A window of the same process and a dialog class seen after the entry was made.
  HWND companion = nullptr;
  // Where the entry was drawn last; empty until the first paint.
  RECT cell{};

 private:
  HWND window_;
  DWORD processId_ = 0;
  std::u16string className_;
  std::u16string title_;
  bool isDialogClass_ = false;
  foundation::UniqueIcon icon_;
};

}  // namespace tasks
