// The private screen of a process without the device server (unit tests): frames are written into
// the window system's screen image in this process. Nothing shows it, so presents are not paced
// and not counted. A display without a window is always in front.
#pragma once

#include "display/screen_sink.h"
#include "gwes/server/window_server.h"

namespace ce::display {

class PrivateScreen final : public ScreenSink {
 public:
  explicit PrivateScreen(gwes::WindowServer& server) : server_(server) {}

  SIZE Size() override { return server_.ScreenSize(); }
  bool IsInFront(HWND window) override;
  bool WriteFrame(HWND window, const gwes::Surface& frame, const RECT& rect) override;

 private:
  gwes::WindowServer& server_;
};

}  // namespace ce::display
