/*
 * Answers questions about a window by asking the system afresh on every call, with no state kept,
 * so the calls need no order. Text is read into a zeroed buffer of fixed size, and a failed read
 * comes back as an empty string. That emptiness is what sends an entry's title on to the parent
 * window.
 */
#include "task_windows.h"

namespace tasks {

std::u16string WindowClassOf(HWND window) {
  WCHAR name[kTaskTextLength + 1] = {};
  const int length = GetClassName(window, name, kTaskTextLength + 1);
  return std::u16string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::u16string WindowTitleOf(HWND window) {
  WCHAR title[kTaskTextLength + 1] = {};
  const int length = GetWindowTextWDirect(window, title, kTaskTextLength + 1);
  return std::u16string(title, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::u16string TaskTitleOf(HWND window) {
  std::u16string title = WindowTitleOf(window);
  if (title.empty()) {
    if (const HWND parent = GetParent(window)) title = WindowTitleOf(parent);
  }
  return title;
}

bool IsWindowOnScreen(HWND window, OnScreen test) {
  if (!IsWindowVisible(window)) return false;
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return false;
  if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return false;
  if (rect.left > GetSystemMetrics(SM_CXSCREEN) || rect.right < 0) return false;
  if (test == OnScreen::kPlain) return true;
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  // With a screen 320 high and a work area starting at 26, a top of 293 passes and 294 does not,
  // while the bottom must be 26 or more.
  return rect.top < GetSystemMetrics(SM_CYSCREEN) - work.top && rect.bottom >= work.top;
}

DWORD WindowProcess(HWND window) {
  DWORD processId = 0;
  if (window) GetWindowThreadProcessId(window, &processId);
  return processId;
}

HWND WithOwnedWindows(HWND window) {
  return reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(window) | 1);
}

}  // namespace tasks
