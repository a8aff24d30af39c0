/*
 * Marks a window and its descendants for repainting, depth first, leaving out whole branches at
 * the excluded windows.
 */
#include "engine/pages/window_tree.h"

#include "engine/shell/shell_context.h"

void InvalidateWindowTree(HWND window, HWND skip) {
  if (!window || window == skip || window == GetMainWindow()) return;
  InvalidateRect(window, nullptr, FALSE);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    InvalidateWindowTree(child, skip);
  }
}
