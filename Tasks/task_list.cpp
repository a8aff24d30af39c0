/*
 * Both builds start from an empty list, put the Today window first and pass each candidate to
 * AddTaskWindow, which is where entries are appended. The walk screens windows with
 * IsListableWindow beforehand, while the bar's windows go straight to AddTaskWindow. A
 * dialog-class window is replaced by its owner where it has one, and FindListedTask, besides
 * looking up, attaches a dialog-class window to the entry of its process. Entries are therefore
 * changed even by calls that look like plain questions.
 */
#include "task_list.h"

#include <algorithm>

#include "foundation/launch/process_lookup.h"
#include "hidden_programs.h"
#include "task_programs.h"
#include "task_windows.h"

namespace tasks {
namespace {

constexpr char16_t kShellClass[] = u"MorvixDesktopWindow";
constexpr char16_t kTaskBarClass[] = u"HHTaskbar";
constexpr char16_t kTodayClass[] = u"DesktopExplorerWindow";
constexpr char16_t kDeviceServer[] = u"GWES.EXE";
constexpr char16_t kPhoneProgram[] = u"cprog.exe";
constexpr char16_t kStaticClass[] = u"static";

// A dialog-class window stands for its owner when it has one.
HWND Representative(HWND window) {
  if (!IsDialogClass(WindowClassOf(window))) return window;
  const HWND owner = GetWindow(window, GW_OWNER);
  return owner ? owner : window;
}

}  // namespace

SpecialWindows SpecialWindows::Find() {
  return SpecialWindows{FindWindow(kShellClass, nullptr), FindWindow(kTaskBarClass, nullptr),
                        FindWindow(kTodayClass, nullptr), FindProcessId(kDeviceServer), GetCurrentProcessId()};
}

// The hidden list has to be read before the loop, because IsListableWindow consults it for the
// windows it lets through.
void TaskList::BuildByWalk() {
  hidden_ = ReadHiddenPrograms();
  entries_.clear();
  AddTaskWindow(special_.today);
  // Any top-level window will do as a start, since GW_HWNDLAST jumps from it to the bottom of the
  // z-order. With neither a task bar nor a child of the desktop the loop doesn't run and at most
  // the Today entry is listed.
  const HWND start = special_.taskBar ? special_.taskBar : GetWindow(GetDesktopWindow(), GW_CHILD);
  for (HWND window = start ? GetWindow(start, GW_HWNDLAST) : nullptr; window; window = GetWindow(window, GW_HWNDPREV)) {
    if (window != special_.shell && IsListableWindow(window)) AddTaskWindow(window);
  }
}

// Neither reads nor applies hidden_. HideProgram stores that vector whole, so it relies on
// BuildByWalk having loaded it first.
void TaskList::BuildFromBar(const std::vector<HWND>& windows) {
  entries_.clear();
  AddTaskWindow(special_.today);
  for (const HWND window : windows)
    if (window != special_.shell) AddTaskWindow(window);
}

void TaskList::AddTaskWindow(HWND window) {
  if (!window) return;
  window = Representative(window);
  if (!IsWindow(window) || !IsWindowVisible(window)) return;
  if (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return;
  // Must stay behind the visibility test: the lookup records a dialog-class window as companion,
  // and an invisible one should not become that.
  if (FindListedTask(window)) return;
  // Static controls shown on their own; the platform names their class "STATIC".
  if (_wcsicmp(WindowClassOf(window).c_str(), kStaticClass) == 0) return;
  const DWORD processId = WindowProcess(window);
  if (processId == special_.ownProcess) return;
  if (processId == special_.gwesProcess && window != special_.today) return;
  if (TaskTitleOf(window).empty()) return;
  entries_.push_back(std::make_unique<RunningTask>(window));
}

RunningTask* TaskList::FindListedTask(HWND window) {
  const bool dialog = IsDialogClass(WindowClassOf(window));
  const DWORD processId = dialog ? WindowProcess(window) : 0;
  for (const auto& entry : entries_) {
    if (entry->window() == window) return entry.get();
    // Suppose process 7 is listed with window A and its dialog-class window D is looked up: A's
    // entry is returned with D as companion, so D gets no entry of its own. A later dialog of the
    // same process replaces D.
    if (dialog && entry->processId() == processId) {
      entry->companion = window;
      return entry.get();
    }
  }
  return nullptr;
}

// The on-screen test looks at the window itself, the later ones at its representative. The caller
// still passes the original window on, and AddTaskWindow resolves it again.
bool TaskList::IsListableWindow(HWND window) {
  if (!IsWindowOnScreen(window)) return false;
  window = Representative(window);
  if (window == special_.taskBar || window == special_.today || window == special_.shell) return false;
  if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) || (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
    return false;
  // Child windows are already turned away, so a parent found here is an owner; owned windows are
  // listed only when of a dialog class.
  if (GetParent(window) && !IsDialogClass(WindowClassOf(window))) return false;
  if (FindListedTask(window)) return false;
  const DWORD processId = WindowProcess(window);
  if (ToLower(ProcessProgramPath(processId)).find(kPhoneProgram) != std::u16string::npos) return false;
  return !IsHidden(GetTaskProgramPath(window, processId));
}

// The entries stay as they are, so the program remains in the shown list until the next
// BuildByWalk.
void TaskList::HideProgram(const RunningTask& task) {
  hidden_.push_back(task.ProgramPath());
  WriteHiddenPrograms(hidden_);
}

bool TaskList::IsHidden(const std::u16string& programPath) const {
  return std::find(hidden_.begin(), hidden_.end(), programPath) != hidden_.end();
}

}  // namespace tasks
