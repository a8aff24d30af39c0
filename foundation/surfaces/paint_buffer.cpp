/*
 * Paints go into a memory bitmap made on the first paint and reused until Reset. BeginPaint opens
 * the window's paint and hands out a surface over the memory context; EndPaint copies the paint
 * rectangle across and closes it.
 */
#include "foundation/surfaces/paint_buffer.h"

namespace {

HDC ScreenCompatibleDC() {
  const foundation::ScreenDC screen;
  return CreateCompatibleDC(screen.get());
}

}  // namespace

PaintBuffer::PaintBuffer() : memory_(ScreenCompatibleDC()) {}

PaintBuffer::~PaintBuffer() { DropBackBitmap(); }

void PaintBuffer::DropBackBitmap() {
  // GDI does not delete a bitmap still selected into a context, so the old one goes back first.
  if (previousBitmap_) SelectObject(memory_.get(), previousBitmap_);
  previousBitmap_ = nullptr;
  back_.reset();
  backSize_ = SIZE{};
}

void PaintBuffer::Reset() {
  DropBackBitmap();
  if (!memory_) memory_.reset(ScreenCompatibleDC());
}

std::unique_ptr<Surface> PaintBuffer::BeginPaint(HWND window) {
  if (paintingWindow_) return nullptr;
  paintingWindow_ = window;
  ::BeginPaint(window, &paint_);
  // A set previousBitmap_ means the back bitmap is already selected.
  if (!previousBitmap_ && memory_) {
    const int width = GetDeviceCaps(memory_.get(), HORZRES);
    const int height = GetDeviceCaps(memory_.get(), VERTRES);
    back_.reset(CreateCompatibleBitmap(paint_.hdc, width, height));
    if (back_) {
      previousBitmap_ = SelectObject(memory_.get(), back_.get());
      backSize_ = SIZE{width, height};
    }
  }
  return CreateSurfaceForDC(memory_.get(), paint_.rcPaint);
}

void PaintBuffer::EndPaint(std::unique_ptr<Surface> surface) {
  if (paintingWindow_) {
    const RECT& r = paint_.rcPaint;
    // Source and destination share coordinates because the buffer covers the whole screen.
    BitBlt(paint_.hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_.get(), r.left, r.top, SRCCOPY);
    ::EndPaint(paintingWindow_, &paint_);
    paintingWindow_ = nullptr;
  }
  surface.reset();
}
