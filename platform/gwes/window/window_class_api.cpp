#include <algorithm>

#include "ce/errors.h"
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
    wc->lpszClassName = class_name;
  }
  return TRUE;
}

int GetClassName(HWND hwnd, LPWSTR buffer, int count) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window || !buffer || count <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(window->cls->name.size()), count - 1);
  std::copy_n(window->cls->name.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

}  // extern "C"
