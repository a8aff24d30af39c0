#include "tasks_main.h"

#include "task_closer.h"
#include "task_switcher.h"

namespace tasks {
namespace {

constexpr int kExitDone = 0;
constexpr char16_t kCloseAllOption[] = u"--closeAll";

}  // namespace

int TasksMain(HINSTANCE instance, LPCWSTR commandLine) {
  if (commandLine && _wcsicmp(commandLine, kCloseAllOption) == 0) {
    // Everything the window walk lists goes but the Today screen and the desktop; nothing is
    // shown.
    TaskList list(SpecialWindows::Find());
    list.BuildByWalk();
    CloseAllTasks(list, nullptr);
    return kExitDone;
  }
  if (const HWND running = FindWindow(kTaskWindowClass, nullptr)) {
    SetForegroundWindow(running);
    return kExitDone;
  }
  TaskSwitcher switcher(instance, SpecialWindows::Find());
  if (switcher.CreateTaskWindow()) switcher.Run();
  return kExitDone;
}

}  // namespace tasks
