#include "engine/pages/page_geometry.h"

#include "engine/shell/shell_context.h"
#include "foundation/system/display.h"

RECT MainClientArea() {
  RECT area{0, 0, GetScreenWidth(), GetScreenHeight()};
  if (const HWND window = GetMainWindow()) GetClientRect(window, &area);
  return area;
}
