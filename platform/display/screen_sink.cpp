#include "display/screen_sink.h"

#include <algorithm>
#include <cstring>

#include "gwes/server/window_server.h"

namespace ce::display {
namespace {

// The window system's screen image. Damage that is still pending belongs to drawing done before
// the present, so it is composited first; the frame then lies on top until windows are damaged
// again. The screen is only shown by the window system, which has no window mode in this process
// (the private screen of a process without the device server), so presents are not paced.
class WindowSystemScreen final : public ScreenSink {
 public:
  SIZE Size() override { return gwes::Server().ScreenSize(); }

  bool IsInFront(HWND window) override {
    return window == nullptr || gwes::Server().Foreground() == gwes::ToId(window);
  }

  void WriteFrame(const PixelBuffer& frame, const RECT& rect) override {
    gwes::WindowServer& server = gwes::Server();
    server.Compose();
    gwes::Surface& screen = server.ScreenImage();
    // The screen may have turned since the present measured it.
    const LONG right = std::min<LONG>(rect.right, screen.width());
    if (right <= rect.left) return;
    const auto bytes = static_cast<std::size_t>(right - rect.left) * sizeof(WORD);
    for (LONG y = rect.top; y < rect.bottom && y < screen.height(); ++y) {
      const auto* from = reinterpret_cast<const std::uint8_t*>(frame.pixels) +
                         static_cast<std::ptrdiff_t>(y) * frame.pitch + rect.left * sizeof(WORD);
      std::memcpy(screen.Row(y) + rect.left, from, bytes);
    }
  }

  bool PacesPresents() override { return false; }
};

ScreenSink* g_override = nullptr;

}  // namespace

ScreenSink& CurrentScreenSink() {
  static WindowSystemScreen screen;
  return g_override != nullptr ? *g_override : screen;
}

ScopedScreenSink::ScopedScreenSink(ScreenSink& sink) : previous_(g_override) { g_override = &sink; }

ScopedScreenSink::~ScopedScreenSink() { g_override = previous_; }

}  // namespace ce::display
