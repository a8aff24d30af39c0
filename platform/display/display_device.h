// The full-screen display of a window: a back buffer of the screen's size that the window draws
// into while it is in front, and presents that write it into the screen image.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "ce/display_kit.h"
#include "display/screen_sink.h"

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
  DisplayDevice(HWND window, const DisplayParams& params, ce::display::ScreenSink& sink);
  void WaitForNextFrame();

  struct FreeDeleter {
    void operator()(WORD* p) const;
  };
  HWND window_;
  DisplayParams params_;
  ce::display::ScreenSink& sink_;
  std::unique_ptr<WORD, FreeDeleter> pixels_;
  PixelBuffer buffer_{nullptr, 0, 0, 0};
  bool acquired_ = false;
  std::optional<RECT> present_rect_;
  std::chrono::steady_clock::time_point last_present_{};
};
