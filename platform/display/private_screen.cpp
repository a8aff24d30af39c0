#include "display/private_screen.h"

namespace ce::display {

bool PrivateScreen::IsInFront(HWND window) {
  return window == nullptr || server_.Foreground() == gwes::ToId(window);
}

bool PrivateScreen::WriteFrame(HWND, const gwes::Surface& frame, const RECT& rect) {
  // Damage still pending belongs to drawing done before the present, so it is composited first;
  // the frame then lies on top until windows are damaged again.
  server_.Compose();
  server_.ScreenImage().CopyFrom(frame, rect, POINT{rect.left, rect.top});
  return true;
}

}  // namespace ce::display
