/*
 * Finds the phone program's window by process, window class and title, and keeps the handle for
 * later callers. The search passes the process id to the enumeration callback, which stores the
 * first match in a shared atomic.
 */
#include "program/kernel/phone_window.h"

#include <atomic>
#include <string_view>

#include "foundation/launch/process_lookup.h"

namespace {

std::atomic<HWND> phoneWindow{nullptr};

bool IsDialogClass(std::u16string_view name) {
  constexpr std::u16string_view kDialog = u"dialog";
  if (name.size() != kDialog.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Folds ASCII capitals only: 'D' is 68, and 68 + 32 = 100 is 'd'.
    const char16_t c = (name[i] >= u'A' && name[i] <= u'Z') ? static_cast<char16_t>(name[i] + 32) : name[i];
    if (c != kDialog[i]) return false;
  }
  return true;
}

}  // namespace

BOOL CALLBACK FindPhoneWindowProc(HWND window, LPARAM processId) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE goes on to the next window; FALSE, returned after a match, ends the enumeration.
  if (owner != static_cast<DWORD>(processId)) return TRUE;
  // Room for 80 characters and the terminator.
  WCHAR className[81] = {};
  const int classLength = GetClassName(window, className, 81);
  if (!IsDialogClass(std::u16string_view(className, classLength > 0 ? classLength : 0))) return TRUE;
  WCHAR title[81] = {};
  const int titleLength = GetWindowText(window, title, 81);
  if (titleLength <= 0) return TRUE;
  if (std::u16string_view(title, titleLength).find(u'-') != std::u16string_view::npos) return TRUE;
  phoneWindow = window;
  return FALSE;
}

HWND GetPhoneWindow() { return phoneWindow; }

HWND FindPhoneWindow() {
  const DWORD process = FindProcessId(kPhoneProgramName);
  if (process != 0) EnumWindows(FindPhoneWindowProc, static_cast<LPARAM>(process));
  return phoneWindow;
}
