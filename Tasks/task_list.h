// The list of running programs that Tasks shows: the Today screen first, then one entry per
// program window, made once when Tasks starts, either by walking the top-level windows or from the
// windows the maker's task bar program reports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "running_task.h"

namespace tasks {

// The windows the list treats apart, looked up once when Tasks starts.
struct SpecialWindows {
  HWND shell = nullptr;    // ZEPShell's ("MorvixDesktopWindow"), never listed
  HWND taskBar = nullptr;  // the system task bar ("HHTaskbar")
  HWND today = nullptr;    // the Today screen ("DesktopExplorerWindow"), always the first entry
  DWORD gwesProcess = 0;   // the device server's process, whose other windows are never listed
  DWORD ownProcess = 0;    // Tasks' own

  static SpecialWindows Find();
};

class TaskList {
 public:
  explicit TaskList(const SpecialWindows& special) : special_(special) {}
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;

  // The Today screen, then the listable windows from the bottom of the z-order upward; programs on
  // the hidden list (read from the registry first) are left out.
  void BuildByWalk();
  // The Today screen, then the windows the task bar program reported, in its order.
  void BuildFromBar(const std::vector<HWND>& windows);

  // Appends an entry for the window (its owner's, for a dialog-class window with one) unless it
  // is gone, hidden, a tool window, already listed, a static control, untitled, or of Tasks' own
  // process or the device server's (the Today screen excepted).
  void AddTaskWindow(HWND window);
  // The entry of this window, or of its process when it is of a dialog class (it is then noted
  // as that entry's companion); null when none.
  RunningTask* FindListedTask(HWND window);
  // Whether the window walk lists the window.
  bool IsListableWindow(HWND window);

  // The entry's program is added to the hidden list, which is stored whole.
  void HideProgram(const RunningTask& task);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  RunningTask& operator[](std::size_t index) const { return *entries_[index]; }
  const std::vector<std::u16string>& hiddenPrograms() const { return hidden_; }
  const SpecialWindows& special() const { return special_; }

 private:
  bool IsHidden(const std::u16string& programPath) const;

  SpecialWindows special_;
  std::vector<std::unique_ptr<RunningTask>> entries_;
  std::vector<std::u16string> hidden_;
};

}  // namespace tasks
