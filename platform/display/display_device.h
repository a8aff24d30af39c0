// The full-screen display of a window: a back buffer of the screen's size that the window draws
// into while it is in front, and presents that write it into the screen image. The back buffer is
// shared memory, so that the device server reads a presented frame where it was drawn.
#pragma once

#include <memory>
#include <optional>

#include "ce/display_kit.h"
#include "display/screen_sink.h"
#include "gwes/screen/surface.h"

struct DisplayDevice {
 public:
  // The parameters are completed: the screen's size, a known orientation and swap effect.
  static std::unique_ptr<DisplayDevice> Create(HWND window, DisplayParams& params, ce::display::ScreenSink& sink);

  const DisplayParams& params() const { return params_; }
  bool Acquire();
  const PixelBuffer* BackBuffer() const { return acquired_ ? &buffer_ : nullptr; }
  void SetPresentRect(const RECT& rect) { present_rect_ = rect; }
  bool Present();

 private:
  DisplayDevice(HWND window, const DisplayParams& params, ce::display::ScreenSink& sink,
                std::unique_ptr<ce::gwes::Surface> frame);

  HWND window_;
  DisplayParams params_;
  ce::display::ScreenSink& sink_;
  std::unique_ptr<ce::gwes::Surface> frame_;
  PixelBuffer buffer_;
  bool acquired_ = false;
  std::optional<RECT> present_rect_;
};
