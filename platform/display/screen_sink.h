// Where the full-screen display's frames go: the screen image of the window system. The display
// needs only this much of it, so it is written against this interface; the window system provides
// the implementations (the device server's screen, or the private screen of a process without
// one), and tests put a double in its place.
#pragma once

#include "ce/display_kit.h"
#include "gwes/screen/surface.h"

namespace ce::display {

class ScreenSink {
 public:
  virtual ~ScreenSink() = default;
  // The screen's size in its current orientation.
  virtual SIZE Size() = 0;
  // Whether the window is the foreground window.
  virtual bool IsInFront(HWND window) = 0;
  // Copies `rect` of the frame (within the frame) into the screen image at the same place, once,
  // cut to the screen, and shows it; windows damaged later composite over it as usual. False, with
  // the error set, when the screen refused the frame (the window is no longer in front).
  virtual bool WriteFrame(HWND window, const gwes::Surface& frame, const RECT& rect) = 0;
};

// The sink that displays created from now on use; the window system's screen unless replaced.
ScreenSink& CurrentScreenSink();

// Replaces the sink for as long as it lives (tests); displays created meanwhile keep using it,
// so they must be destroyed first.
class ScopedScreenSink {
 public:
  explicit ScopedScreenSink(ScreenSink& sink);
  ~ScopedScreenSink();
  ScopedScreenSink(const ScopedScreenSink&) = delete;
  ScopedScreenSink& operator=(const ScopedScreenSink&) = delete;

 private:
  ScreenSink* previous_;
};

}  // namespace ce::display
