#include "display/device_screen.h"

#include "ce/errors.h"

namespace ce::display {

bool DeviceScreen::IsInFront(HWND window) {
  const DWORD id = gwes::ToId(window);
  return id != gwes::kNoWindow && server_.Foreground() == id;
}

bool DeviceScreen::WriteFrame(HWND window, const gwes::Surface& frame, const RECT& rect) {
  if (!server_.Present(gwes::ToId(window), frame, rect)) {
    // Another window came to the front since the buffer was acquired (or gwes is gone).
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace ce::display
