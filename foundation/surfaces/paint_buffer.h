// PaintBuffer: the main window's double buffer. A paint draws into a screen-sized memory bitmap
// kept from paint to paint, and only the paint rectangle is copied to the window.
#pragma once

#include <memory>

#include <windows.h>

#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"

class PaintBuffer {
 public:
  PaintBuffer();
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;
  ~PaintBuffer();

  // Starts the window's paint and gives a surface over the buffer whose rectangle is the paint
  // rectangle; null while another paint is under way (which is left untouched), or when the
  // surface cannot be had (the paint stays open). Every BeginPaint is followed by EndPaint.
  std::unique_ptr<Surface> BeginPaint(HWND window);
  // Copies the paint rectangle to the window and ends the paint; the surface goes.
  void EndPaint(std::unique_ptr<Surface> surface);
  // Drops the back bitmap: the next paint makes one of the screen's size then.
  void Reset();

  bool IsPainting() const { return paintingWindow_ != nullptr; }
  SIZE BackSize() const { return backSize_; }

 private:
  void DropBackBitmap();

  foundation::UniqueMemoryDC memory_;
  foundation::UniqueBitmap back_;
  HGDIOBJ previousBitmap_ = nullptr;
  SIZE backSize_{};
  HWND paintingWindow_ = nullptr;
  PAINTSTRUCT paint_{};
};
