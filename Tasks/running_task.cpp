/*
 * Builds a task entry from a window: the constructor reads process, class and title once and keeps
 * them, then loads the icon by program path. The path itself is not stored but asked for again on
 * each call.
 */
#include "running_task.h"

#include <array>

#include "foundation/launch/file_icon.h"
#include "task_programs.h"
#include "task_windows.h"

namespace tasks {
namespace {

// Pocket Outlook's programs are named by their shortcuts, which carry their icons.
struct ShortcutIcon {
  std::u16string_view program;
  std::u16string_view shortcut;
};
constexpr std::array<ShortcutIcon, 3> kShortcutIcons = {{
    {u"calendar.exe", u"\\windows\\calendar.lnk"},
    {u"addrbook.exe", u"\\windows\\addrbook.lnk"},
    {u"tasks.exe", u"\\windows\\tasks.lnk"},
}};

}  // namespace

HICON LoadTaskIcon(const std::u16string& programPath) {
  std::u16string_view file = programPath;
  for (const ShortcutIcon& icon : kShortcutIcons) {
    // The match is case-sensitive and needs only part of the path, so "\windows\calendar.exe" in
    // lower case takes the calendar shortcut's icon.
    if (programPath.find(icon.program) != std::u16string::npos) {
      file = icon.shortcut;
      break;
    }
  }
  return GetFileIcon(file, false);
}

RunningTask::RunningTask(HWND window)
    : window_(window), className_(WindowClassOf(window)), title_(TaskTitleOf(window)) {
  GetWindowThreadProcessId(window, &processId_);
  isDialogClass_ = IsDialogClass(className_);
  // Must follow GetWindowThreadProcessId, since ProgramPath passes on processId_.
  icon_.reset(LoadTaskIcon(ProgramPath()));
}

std::u16string RunningTask::ProgramPath() const { return GetTaskProgramPath(window_, processId_); }

}  // namespace tasks
