// Where the full-screen display's frames go: the screen image of the window system. The display
// needs only this much of it, so it is written against this interface; the window system's
// screen provides the implementation, and tests put a double in its place.
#pragma once

#include <memory>

#include "ce/display_kit.h"

namespace ce::display {

class ScreenSink {
 public:
  virtual ~ScreenSink() = default;
  // The screen's size in its current orientation.
  virtual SIZE Size() = 0;
  // Whether the window is the foreground window (a display without a window is always in front).
  virtual bool IsInFront(HWND window) = 0;
  // Copies `rect` of the frame into the screen image at the same place, once, and shows it;
  // windows damaged later composite over it as usual. `rect` lies within frame and screen.
  virtual void WriteFrame(const PixelBuffer& frame, const RECT& rect) = 0;
  // True in window mode, where presents are paced to the screen's 60 Hz; headless, they are not.
  virtual bool PacesPresents() = 0;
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
