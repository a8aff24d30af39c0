/*
 * Takes the system's bar sizes off a window to get its client area, and holds one replaceable,
 * optional layout hook.
 */
#include "gwes/window/window_bars.h"

#include <algorithm>
#include <atomic>

namespace ce::gwes {
namespace {

std::atomic<BarLayoutHook> g_hook{nullptr};

}  // namespace

RECT ClientRectLocked(const Window* window) {
  RECT rect{0, 0, window->Width(), window->Height()};
  // A window 10 wide with a bar 13 wide gets right 0, not -3.
  if (window->style & WS_VSCROLL) rect.right = std::max<LONG>(0, rect.right - GetSystemMetrics(SM_CXVSCROLL));
  if (window->style & WS_HSCROLL) rect.bottom = std::max<LONG>(0, rect.bottom - GetSystemMetrics(SM_CYHSCROLL));
  return rect;
}

void SetBarLayoutHook(BarLayoutHook hook) { g_hook.store(hook); }

void RunBarLayoutHook(HWND hwnd) {
  if (BarLayoutHook hook = g_hook.load()) hook(hwnd);
}

}  // namespace ce::gwes
