#include "display/display_device.h"

#include <cstdlib>
#include <thread>

#include "ce/errors.h"
#include "display/blit_geometry.h"
#include "display/frame_counter.h"

namespace {

// 60 frames a second in window mode.
constexpr std::chrono::nanoseconds kFrameInterval{16'666'667};
constexpr int kMaxSide = 16384;

}  // namespace

void DisplayDevice::FreeDeleter::operator()(WORD* p) const { std::free(p); }

DisplayDevice::DisplayDevice(HWND window, const DisplayParams& params, ce::display::ScreenSink& sink)
    : window_(window), params_(params), sink_(sink) {}

std::unique_ptr<DisplayDevice> DisplayDevice::Create(HWND window, DisplayParams& params,
                                                     ce::display::ScreenSink& sink) {
  // The display is the whole screen: a size asked for is replaced by the screen's.
  const SIZE screen = sink.Size();
  if (screen.cx < 1 || screen.cy < 1 || screen.cx > kMaxSide || screen.cy > kMaxSide) {
    SetLastError(ERROR_NOT_READY);
    return nullptr;
  }
  params.width = screen.cx;
  params.height = screen.cy;
  if (params.orientation < DISPLAY_ORIENTATION_0 || params.orientation > DISPLAY_ORIENTATION_270) {
    params.orientation = DISPLAY_ORIENTATION_0;
  }
  if (params.swap_effect != DISPLAY_SWAP_COPY) params.swap_effect = DISPLAY_SWAP_DISCARD;

  std::unique_ptr<DisplayDevice> display(new DisplayDevice(window, params, sink));
  const int pitch = (screen.cx * 2 + 63) & ~63;
  auto* pixels = static_cast<WORD*>(std::aligned_alloc(64, static_cast<std::size_t>(pitch) * screen.cy));
  if (pixels == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  display->pixels_.reset(pixels);
  display->buffer_ = PixelBuffer{pixels, screen.cx, screen.cy, pitch};
  return display;
}

bool DisplayDevice::Acquire() {
  if (!sink_.IsInFront(window_)) {
    acquired_ = false;
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  acquired_ = true;
  return true;
}

bool DisplayDevice::Present() {
  if (!acquired_) {
    SetLastError(ERROR_NOT_READY);
    return false;
  }
  acquired_ = false;
  const SIZE screen = sink_.Size();
  const RECT whole{0, 0, std::min<LONG>(buffer_.width, screen.cx), std::min<LONG>(buffer_.height, screen.cy)};
  const auto rect = ce::display::Intersect(present_rect_.value_or(whole), whole);
  present_rect_.reset();
  if (sink_.PacesPresents()) WaitForNextFrame();
  if (rect) sink_.WriteFrame(buffer_, *rect);
  ce::display::CountPresentedFrame();
  return true;
}

void DisplayDevice::WaitForNextFrame() {
  const auto due = last_present_ + kFrameInterval;
  if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  last_present_ = std::chrono::steady_clock::now();
}
