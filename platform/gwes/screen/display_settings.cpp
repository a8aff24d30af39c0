// ChangeDisplaySettingsEx: the screen's orientation. A new orientation swaps the screen's sides,
// resizes every window that filled the old screen (they get WM_SIZE) and tells the top-level
// windows with WM_SETTINGCHANGE.
#include <vector>

#include "gwes/screen/display_config.h"
#include "gwes/screen/follow_screen.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

bool ValidOrientation(DWORD orientation) {
  return orientation == DMDO_0 || orientation == DMDO_90 || orientation == DMDO_180 || orientation == DMDO_270;
}

LONG Rotate(DWORD orientation) {
  const DisplayConfig old_config = ReadDisplayConfig();
  if (!WriteOrientation(orientation)) return DISP_CHANGE_FAILED;
  const DisplayConfig config = ReadDisplayConfig();
  const SIZE old_size = Server().ScreenSize();
  Server().ResizeScreen(config.Width(), config.Height());
  if (old_config.orientation == orientation && old_size.cx == config.Width()) return DISP_CHANGE_SUCCESSFUL;
  FollowScreenResize(old_size, SIZE{config.Width(), config.Height()});
  return DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

void FollowScreenResize(SIZE old_size, SIZE new_size) {
  // Windows that covered the whole old screen, or its whole width, follow the new sides; bars
  // along the bottom edge keep their height there.
  struct Resize {
    HWND hwnd;
    RECT rect;
  };
  std::vector<Resize> resizes;
  std::vector<HWND> tops;
  const int bar = ScaleForDpi(26);
  {
    std::lock_guard lock(TreeMutex());
    for (Window* top : TopLevelsLocked()) {
      tops.push_back(top->hwnd());
      const RECT r = top->rect;
      if (r.left == 0 && r.right == old_size.cx) {
        RECT next = r;
        next.right = new_size.cx;
        // A bar docked at the bottom edge (the menu bar) is there at once, before any window
        // hears of the turn and fits itself above it.
        if (r.bottom == old_size.cy && r.bottom - r.top <= bar) {
          next.top = new_size.cy - (r.bottom - r.top);
          next.bottom = new_size.cy;
        } else if (r.bottom == old_size.cy - bar) {
          next.bottom = new_size.cy - bar;
        } else if (r.bottom == old_size.cy) {
          next.bottom = new_size.cy;
        }
        resizes.push_back(Resize{top->hwnd(), next});
      }
    }
  }
  for (const Resize& r : resizes)
    SetWindowPos(r.hwnd, nullptr, r.rect.left, r.rect.top, r.rect.right - r.rect.left,
                 r.rect.bottom - r.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND top : tops) SendNotifyMessage(top, WM_SETTINGCHANGE, 0, 0);
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

LONG ChangeDisplaySettingsEx(LPCWSTR, LPDEVMODE mode, HWND, DWORD flags, LPVOID) {
  if (!mode) return DISP_CHANGE_SUCCESSFUL;
  if (flags & CDS_TEST) {
    if (mode->dmFields & DM_DISPLAYQUERYORIENTATION) {
      mode->dmDisplayOrientation = DMDO_0 | DMDO_90 | DMDO_180 | DMDO_270;
      return DISP_CHANGE_SUCCESSFUL;
    }
    const DisplayConfig config = ReadDisplayConfig();
    mode->dmDisplayOrientation = config.orientation;
    mode->dmPelsWidth = static_cast<DWORD>(config.Width());
    mode->dmPelsHeight = static_cast<DWORD>(config.Height());
    mode->dmBitsPerPel = 16;
    return DISP_CHANGE_SUCCESSFUL;
  }
  if (mode->dmFields & DM_DISPLAYORIENTATION) {
    if (!ValidOrientation(mode->dmDisplayOrientation)) return DISP_CHANGE_BADMODE;
    return Rotate(mode->dmDisplayOrientation);
  }
  return DISP_CHANGE_BADMODE;
}

}  // extern "C"
