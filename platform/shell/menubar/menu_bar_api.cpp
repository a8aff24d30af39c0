// SHCreateMenuBar and SHFindMenuBar, and the soft keys that windows pass on to DefWindowProc.
#include <mutex>
#include <unordered_map>

#include "ce/shell_dialogs.h"
#include "gwes/window/soft_keys.h"
#include "shell/menubar/menu_bar.h"
#include "windows.h"

namespace ce::shell {
namespace {

// Owner -> bar, for this process's windows (a window has at most one bar).
struct BarDirectory {
  std::mutex lock;
  std::unordered_map<HWND, HWND> bars;
};

BarDirectory& Directory() {
  static BarDirectory directory;
  return directory;
}

HWND LookUp(HWND owner) {
  BarDirectory& directory = Directory();
  const std::lock_guard guard(directory.lock);
  const auto found = directory.bars.find(owner);
  if (found == directory.bars.end()) return nullptr;
  if (!IsWindow(found->second)) {
    directory.bars.erase(found);
    return nullptr;
  }
  return found->second;
}

void Remember(HWND owner, HWND bar) {
  BarDirectory& directory = Directory();
  const std::lock_guard guard(directory.lock);
  directory.bars[owner] = bar;
}

// The window itself, then each parent up to the top-level window.
HWND BarOfWindowOrAncestor(HWND hwnd) {
  for (HWND at = hwnd; at; at = GetParent(at)) {
    if (HWND bar = LookUp(at)) return bar;
  }
  return nullptr;
}

void OnSoftKey(HWND hwnd, UINT msg, WPARAM vk) {
  if (msg != WM_KEYUP || AllKeysOn()) return;
  HWND bar = BarOfWindowOrAncestor(hwnd);
  if (bar) PressSoftKey(bar, vk == VK_TSOFT1 ? 0 : 1);
}

// Keeps the owner clear of the bar, as the shell lays a window out above its menu bar.
void FitOwnerAbove(HWND owner, HWND bar) {
  RECT owner_rect{};
  RECT bar_rect{};
  if (!GetWindowRect(owner, &owner_rect) || !GetWindowRect(bar, &bar_rect)) return;
  if (GetParent(owner) || owner_rect.bottom <= bar_rect.top || owner_rect.top >= bar_rect.top) return;
  SetWindowPos(owner, nullptr, 0, 0, owner_rect.right - owner_rect.left, bar_rect.top - owner_rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND CreateSoftKeyBar(HWND owner, HMENU menu, bool hidden) {
  gwes::SetSoftKeyHandler(OnSoftKey);
  if (HWND old = LookUp(owner)) DestroyWindow(old);
  HWND bar = CreateMenuBarWindow(owner, menu, hidden);
  if (!bar) {
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  Remember(owner, bar);
  if (!hidden) FitOwnerAbove(owner, bar);
  return bar;
}

}  // namespace ce::shell

extern "C" {

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  if (!info || info->cbSize < sizeof(SHMENUBARINFO) || !IsWindow(info->hwndParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HMENU menu = nullptr;
  if (!(info->dwFlags & SHCMBF_EMPTYBAR)) {
    menu = LoadMenu(info->hInstRes, MAKEINTRESOURCE(info->nToolBarId));
    if (!menu) return FALSE;
  }
  HWND bar = ce::shell::CreateSoftKeyBar(info->hwndParent, menu, (info->dwFlags & SHCMBF_HIDDEN) != 0);
  if (!bar) return FALSE;
  info->hwndMB = bar;
  return TRUE;
}

HWND SHFindMenuBar(HWND hwnd) { return hwnd ? ce::shell::BarOfWindowOrAncestor(hwnd) : nullptr; }

}  // extern "C"
