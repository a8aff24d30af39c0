/*
 * Puts the exported class functions on top of the class table, turning its results into API return
 * values and errors. The instance arguments are ignored, so classes are shared across the process.
 * Only the class name query reaches beyond it, by asking the window server.
 */
#include <algorithm>

#include "ce/errors.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

using namespace ce::gwes;

extern "C" {

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AddClass(*wc);
}

BOOL UnregisterClass(LPCWSTR class_name, HINSTANCE) { return RemoveClass(class_name) ? TRUE : FALSE; }

BOOL GetClassInfo(HINSTANCE, LPCWSTR class_name, WNDCLASS* wc) {
  const auto cls = FindClass(class_name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (wc) {
    *wc = cls->info;
    // The table keeps no name pointer, so the caller gets back the one it passed, which may be an
    // atom.
    wc->lpszClassName = class_name;
  }
  return TRUE;
}

int GetClassName(HWND hwnd, LPWSTR buffer, int count) {
  if (!buffer || count <= 0) return 0;
  std::u16string name;
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) name = window->cls->name;
  }
  // AddClass refuses empty names, so an empty one here means that no local window was found.
  if (name.empty()) {
    const auto remote = Server().DescribeRemote(ToId(hwnd));
    if (!remote) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    name = remote->class_name;
  }
  const int n = std::min<int>(static_cast<int>(name.size()), count - 1);
  std::copy_n(name.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

}  // extern "C"
