#include "tasks_main.h"

#include "task_switcher.h"

namespace tasks {
namespace {

constexpr int kExitDone = 0;
constexpr char16_t kCloseAllOption[] = u"--closeAll";

}  // namespace

int TasksMain(HINSTANCE instance, LPCWSTR commandLine) {
  if (commandLine && _wcsicmp(commandLine, kCloseAllOption) == 0) {
    // Closing the listed programs comes with [tasks-closing]; until then this run shows nothing
    // and closes nothing.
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
