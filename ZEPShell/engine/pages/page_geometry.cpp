/*
 * Supplies the area pages are laid out in and converts it to screen coordinates, with a fallback
 * while no main window exists.
 */
#include "engine/pages/page_geometry.h"

#include "engine/shell/shell_context.h"
#include "foundation/system/display.h"

RECT MainClientArea() {
  RECT area{0, 0, GetScreenWidth(), GetScreenHeight()};
  if (const HWND window = GetMainWindow()) GetClientRect(window, &area);
  return area;
}

RECT MainClientToScreen(RECT area) {
  if (const HWND window = GetMainWindow()) {
    // ClientToScreen maps one point, so each corner is converted separately.
    POINT topLeft{area.left, area.top};
    POINT bottomRight{area.right, area.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    area = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  return area;
}
