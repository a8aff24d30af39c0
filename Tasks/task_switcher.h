// The switcher: the "TaskList" window over the screen, between the task bar and the menu bar,
// showing the task list as a grid to choose a program from. It lives until a choice is made:
// an activation, Escape or "Exit", losing activation, or a turn of the screen.
#pragma once

#include <memory>

#include <windows.h>

#include "task_grid.h"
#include "task_list.h"
#include "task_painter.h"

namespace tasks {

inline constexpr char16_t kTaskWindowClass[] = u"TaskList";
inline constexpr char16_t kTaskWindowTitle[] = u"Tasks";

class TaskSwitcher {
 public:
  // Reads the screen, tests for the maker's task bar program, prepares the drawing and builds
  // the list (InitTaskSwitcher) around the special windows found at start.
  TaskSwitcher(HINSTANCE instance, const SpecialWindows& special);
  // Destroys the window and unregisters its class.
  ~TaskSwitcher();
  TaskSwitcher(const TaskSwitcher&) = delete;
  TaskSwitcher& operator=(const TaskSwitcher&) = delete;

  // Registers the class and shows the window topmost, in front; false when it cannot be made.
  bool CreateTaskWindow();
  // Runs the window's messages until it closes.
  void Run();

  HWND window() const { return window_; }
  TaskList& list() { return list_; }
  int selected() const { return selected_; }
  bool barRunning() const { return barRunning_; }

 private:
  static LRESULT CALLBACK TaskWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void OnCreate();
  void OnSize();
  void OnActivate(WORD state);
  void OnPaint();
  void OnKeyDown(UINT key);
  void OnCommand(WORD id);
  void OnTaskTap(POINT point);

  int FirstSelection() const;
  void Select(int index);
  void ActivateTask(int index);
  void ShowHoldMenu(int index, POINT point);
  bool HasSelection() const;
  void CloseAllAndEnd(HWND kept);
  void Close();

  HINSTANCE instance_;
  int dpiX_ = 96;
  int dpiY_ = 96;
  int width_ = 0;
  int height_ = 0;
  int orientationAtStart_ = 0;
  bool barRunning_ = false;
  HWND frontAtStart_ = nullptr;
  GridLayout layout_;
  std::unique_ptr<TaskPainter> painter_;
  TaskList list_;
  int selected_ = -1;
  HWND window_ = nullptr;
  bool classRegistered_ = false;
  bool closing_ = false;
};

}  // namespace tasks
