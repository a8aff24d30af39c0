// The window's text, through WM_SETTEXT / WM_GETTEXT so that controls can keep their own.
#include <algorithm>
#include <optional>
#include <string>

#include "ce/errors.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

extern "C" {

BOOL SetWindowText(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

namespace {

// Another process's window answers from the directory: its text cannot come through a pointer.
std::optional<std::u16string> RemoteTitle(HWND hwnd) {
  {
    // The lock ends with this block, before the server is asked. A window of this process gives
    // nullopt, which sends the callers on to their local path.
    std::lock_guard lock(ce::gwes::TreeMutex());
    if (ce::gwes::FindLocked(hwnd, false)) return std::nullopt;
  }
  const auto remote = ce::gwes::Server().DescribeRemote(ce::gwes::ToId(hwnd));
  if (!remote) return std::nullopt;
  return remote->title;
}

// Needs a count of at least 1, which both callers check. One place is kept for the terminator: a
// title of 10 characters and a count of 4 copy 3, put the zero at index 3 and return 3.
int CopyTitle(const std::u16string& title, LPWSTR buffer, int count) {
  const int n = std::min<int>(static_cast<int>(title.size()), count - 1);
  std::copy_n(title.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

}  // namespace

int GetWindowText(HWND hwnd, LPWSTR buffer, int count) {
  if (!buffer || count <= 0 || !IsWindow(hwnd)) return 0;
  // Leaves an empty string behind if the window's handler writes nothing.
  buffer[0] = 0;
  if (const auto title = RemoteTitle(hwnd)) return CopyTitle(*title, buffer, count);
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextWDirect(HWND hwnd, LPWSTR buffer, int count) {
  if (!buffer || count <= 0) return 0;
  buffer[0] = 0;
  {
    std::lock_guard lock(ce::gwes::TreeMutex());
    // Reads the stored text without sending a message, so a control that keeps its own text is not
    // asked. The copy is made under the lock.
    if (const ce::gwes::Window* window = ce::gwes::FindLocked(hwnd, false)) return CopyTitle(window->text, buffer, count);
  }
  if (const auto title = RemoteTitle(hwnd)) return CopyTitle(*title, buffer, count);
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  // The terminator is not counted.
  if (const auto title = RemoteTitle(hwnd)) return static_cast<int>(title->size());
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // extern "C"
