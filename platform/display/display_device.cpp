/*
 * Runs the cycle of a full-screen back buffer: Acquire opens it while the window is in front, the
 * window draws, and Present sends the frame to the screen sink. The acquired flag links the calls,
 * so each Present needs an Acquire of its own. Failures are reported as false or null with the
 * reason in the last error.
 */
#include "display/display_device.h"

#include <new>

#include "ce/errors.h"
#include "display/blit_geometry.h"

namespace {

constexpr int kMaxSide = 8192;

}  // namespace

// The buffer description is read from the frame, so the class must keep declaring frame_ before
// buffer_: members are initialised in that order.
DisplayDevice::DisplayDevice(HWND window, const DisplayParams& params, ce::display::ScreenSink& sink,
                             std::unique_ptr<ce::gwes::Surface> frame)
    : window_(window),
      params_(params),
      sink_(sink),
      frame_(std::move(frame)),
      buffer_{frame_->Pixels(), frame_->width(), frame_->height(), frame_->stride()} {}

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

  std::unique_ptr<ce::gwes::Surface> frame;
  try {
    frame = std::make_unique<ce::gwes::Surface>(screen.cx, screen.cy, ce::gwes::Surface::Memory::kShared);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return std::unique_ptr<DisplayDevice>(new DisplayDevice(window, params, sink, std::move(frame)));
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
  // Cleared before writing, so a failed write also needs a new Acquire.
  acquired_ = false;
  const RECT whole = frame_->Bounds();
  const auto rect = ce::display::Intersect(present_rect_.value_or(whole), whole);
  // The rectangle serves one present; the next shows the whole frame unless it is set again.
  present_rect_.reset();
  // A present rectangle outside the screen leaves nothing to show.
  if (!rect) return true;
  return sink_.WriteFrame(window_, *frame_, *rect);
}
