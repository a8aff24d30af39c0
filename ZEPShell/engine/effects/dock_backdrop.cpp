/*
 * Finds a dock's place on the screen and repaints that area of a screen capture with the page
 * behind it. The painter lives in one static slot, set from outside; while it is empty, the
 * capture stays as it was.
 */
#include "engine/effects/dock_backdrop.h"

#include <functional>
#include <utility>

#include "engine/effects/dock_animation.h"
#include "engine/shell/shell_context.h"

namespace {

std::function<void(Surface&)>& BackdropPainter() {
  static std::function<void(Surface&)> painter;
  return painter;
}

}  // namespace

void SetDockBackdropPainter(std::function<void(Surface&)> painter) { BackdropPainter() = std::move(painter); }

DockPlacement PlaceDock(const RECT& rect) {
  // Without a main window the window rectangle stays zero and the dock keeps its client
  // coordinates.
  DockPlacement placement{{}, rect};
  const HWND window = GetMainWindow();
  if (!window) return placement;
  GetWindowRect(window, &placement.window);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  placement.dock.left += origin.x;
  placement.dock.right += origin.x;
  placement.dock.top += origin.y;
  placement.dock.bottom += origin.y;
  return placement;
}

void RemoveDockFromCapture(PixelSurface* capture, const RECT& rect, const DockPlacement& placement) {
  const auto& painter = BackdropPainter();
  const HWND window = GetMainWindow();
  if (!painter || !capture || !window) return;
  RECT client{};
  GetClientRect(window, &client);
  if (client.right <= client.left || client.bottom <= client.top) return;
  Surface page(client);
  if (!page.dc) return;
  // The surface spans the whole client area but only the dock's part is painted, so rect also
  // locates the blit's source.
  page.rect = rect;
  painter(page);
  if (HDC dc = PixelSurfaceGetDC(capture)) {
    BitBlt(dc, placement.dock.left, placement.dock.top, rect.right - rect.left, rect.bottom - rect.top, page.dc,
           rect.left, rect.top, SRCCOPY);
    PixelSurfaceReleaseDC(capture, dc);
  }
}
