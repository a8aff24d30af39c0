#include "display/screen_sink.h"

#include <memory>

#include "display/device_screen.h"
#include "display/private_screen.h"
#include "gwes/remote/remote_window_server.h"

namespace ce::display {
namespace {

ScreenSink* g_override = nullptr;

}  // namespace

ScreenSink& CurrentScreenSink() {
  if (g_override != nullptr) return *g_override;
  // The process keeps the window server it found first, so the choice is made once; like the
  // server, the sink is never destroyed.
  static ScreenSink* const screen = []() -> ScreenSink* {
    gwes::WindowServer& server = gwes::Server();
    if (auto* remote = dynamic_cast<gwes::RemoteWindowServer*>(&server))
      return std::make_unique<DeviceScreen>(*remote).release();
    return std::make_unique<PrivateScreen>(server).release();
  }();
  return *screen;
}

ScopedScreenSink::ScopedScreenSink(ScreenSink& sink) : previous_(g_override) { g_override = &sink; }

ScopedScreenSink::~ScopedScreenSink() { g_override = previous_; }

}  // namespace ce::display
