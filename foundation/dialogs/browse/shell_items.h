// What the pickers ask the shell about files, and the wait cursor they show while they fill.
#pragma once

#include <string>

#include <windows.h>

// The shell's display name of the path; its file name when the shell has none.
std::u16string ShellDisplayName(const std::u16string& path);

// Shows the wait cursor while it lives.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};
