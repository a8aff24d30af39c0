/*
 * Turns a window and its process into the lower-case program path that entries are compared by.
 * The path comes from the process, except that a program with "poutlook" in its path is told apart
 * by the class of the window's top owner, so that its parts count as separate programs.
 */
#include "task_programs.h"

#include <array>

#include "foundation/handles/unique_handle.h"

namespace tasks {
namespace {

// Names here and in the table below must be in lower case, because they are compared exactly with
// lowered class names.
constexpr std::array<std::u16string_view, 4> kDialogClasses = {u"dialog", u"bookwin", u"worker", u"wordpad"};

// Pocket Outlook's windows by the class of their top owner.
struct OutlookPart {
  std::u16string_view ownerClass;
  std::u16string_view program;
};
constexpr std::array<OutlookPart, 4> kOutlookParts = {{
    {u"contacts", u"\\windows\\addrbook.exe"},
    {u"mscontactsui", u"\\windows\\addrbook.exe"},
    {u"calendar", u"\\windows\\calendar.exe"},
    {u"tasks application", u"\\windows\\tasks.exe"},
}};

constexpr int kClassCapacity = 80;

// Follows owners until there is none or the desktop window comes.
HWND TopOwner(HWND window) {
  const HWND desktop = GetDesktopWindow();
  // The limit ends the walk even if owners change underway or form a circle.
  for (int steps = 0; steps < 64; ++steps) {
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!owner || owner == desktop) break;
    window = owner;
  }
  return window;
}

}  // namespace

std::u16string ToLower(std::u16string_view text) {
  std::u16string lower(text);
  CharLowerBuff(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

bool IsDialogClass(std::u16string_view className) {
  const std::u16string lower = ToLower(className);
  for (const std::u16string_view name : kDialogClasses)
    if (lower == name) return true;
  return false;
}

std::u16string ProcessProgramPath(DWORD processId) {
  foundation::UniqueKernel opened;
  // The current process's pseudo handle needs no closing, so only a handle from OpenProcess goes
  // into the owner.
  HANDLE process = GetCurrentProcess();
  if (processId != GetCurrentProcessId()) {
    opened.reset(OpenProcess(0, FALSE, processId));
    if (!opened) return {};
    process = opened.get();
  }
  WCHAR path[MAX_PATH] = {};
  // Windows CE accepts a process handle in place of the module here and returns the path of that
  // process's program.
  const DWORD length = GetModuleFileName(reinterpret_cast<HMODULE>(process), path, MAX_PATH);
  // A failure gives length 0 and a filled buffer may hold a cut path; both yield an empty string.
  return std::u16string(path, length < MAX_PATH ? length : 0);
}

std::u16string GetTaskProgramPath(HWND window, DWORD processId) {
  const std::u16string path = ToLower(ProcessProgramPath(processId));
  if (path.find(u"poutlook") == std::u16string::npos) return path;
  WCHAR className[kClassCapacity] = {};
  GetClassName(TopOwner(window), className, kClassCapacity);
  const std::u16string ownerClass = ToLower(className);
  // A top owner of class "Calendar" is lowered to "calendar" and gives "\windows\calendar.exe"; a
  // class not in the table keeps the process's own path.
  for (const OutlookPart& part : kOutlookParts)
    if (ownerClass == part.ownerClass) return std::u16string(part.program);
  return path;
}

}  // namespace tasks
