// DisplaySurface: direct access to the display's back buffer for screen effects. It is the
// rasterizer context itself, so it is handed to every kit blit and fill; a frame is always Lock,
// blits and fills, Unlock.
#pragma once

#include <memory>

#include <ce/display_kit.h>
#include <windows.h>

class DisplaySurface : public RasterContext {
 public:
  DisplaySurface(const DisplaySurface&) = delete;
  DisplaySurface& operator=(const DisplaySurface&) = delete;
  ~DisplaySurface();

  // The back buffer, now the rasterizer's target (clip = all of it); null when there is none.
  PixelSurface* Lock();
  // Shows the back buffer (only `dirty` when given) and gives it back.
  void Unlock(const RECT* dirty = nullptr);

  // The parameters in force: width, height, orientation, swap effect.
  const DisplayParams& Params() const { return params_; }
  int Width() const { return params_.width; }
  int Height() const { return params_.height; }

 private:
  friend std::unique_ptr<DisplaySurface> CreateDisplaySurface(HWND window, const DisplayParams& params);
  DisplaySurface() = default;

  DisplayParams params_{};
  DisplayDevicePtr display_;
  PixelSurfacePtr backBuffer_;
};

// A display for the window; null (nothing left behind) when the kit cannot create one.
std::unique_ptr<DisplaySurface> CreateDisplaySurface(HWND window, const DisplayParams& params);
