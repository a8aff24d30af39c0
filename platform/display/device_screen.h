// The screen of a running device: frames go to gwes as present requests, so gwes writes them into
// the screen image under its own lock, counts them in its frame count (the device's one count,
// which `cectl frames` reads), shows them, and in window mode answers at most 60 times a second,
// which paces the presenter. Only the foreground window may present; a display without a window
// has no place in the z-order and is never in front.
#pragma once

#include "display/screen_sink.h"
#include "gwes/remote/remote_window_server.h"

namespace ce::display {

class DeviceScreen final : public ScreenSink {
 public:
  explicit DeviceScreen(gwes::RemoteWindowServer& server) : server_(server) {}

  SIZE Size() override { return server_.ScreenSize(); }
  bool IsInFront(HWND window) override;
  bool WriteFrame(HWND window, const gwes::Surface& frame, const RECT& rect) override;

 private:
  gwes::RemoteWindowServer& server_;
};

}  // namespace ce::display
