// Invalidation and painting: update regions, WM_PAINT, BeginPaint / EndPaint, window DCs.
#include <algorithm>
#include <cstring>

#include "ce/errors.h"
#include "ce/gdi.h"
#include "gwes/message/dispatch.h"
#include "gwes/paint/window_dc.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// Clips to the client area, with a null rect meaning all of it. In a 100 by 50 window, {-5, -5,
// 20, 20} gives {0, 0, 20, 20}; a rect wholly outside gives an empty region.
Region ClientArea(const Window* window, const RECT* rect) {
  const RECT client{0, 0, window->Width(), window->Height()};
  return Region(rect ? IntersectRects(*rect, client) : client);
}

// Returns handles rather than Window pointers because the lock ends with this call, and a window
// may be destroyed before the caller gets to it.
std::vector<HWND> TopLevelHandles() {
  std::vector<HWND> result;
  std::lock_guard lock(TreeMutex());
  for (Window* top : TopLevelsLocked()) result.push_back(top->hwnd());
  return result;
}

// Paints the window now if it has something to paint, then its children (UpdateWindow).
void PaintNow(HWND hwnd) {
  bool needs = false;
  std::vector<HWND> children;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    // A hidden window, or one with redraw off, stops the walk here, so its children are not
    // painted either.
    if (!window || !IsVisibleLocked(window) || !window->redraw) return;
    needs = NeedsPaintLocked(window);
    for (Window* child : window->children) children.push_back(child->hwnd());
  }
  // Sent without the tree lock: the window procedure can run on another thread that needs the
  // lock, while this thread waits for its answer. It may also destroy children, so each one is
  // looked up again by handle.
  if (needs) SendMessage(hwnd, WM_PAINT, 0, 0);
  for (HWND child : children) PaintNow(child);
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND top : TopLevelHandles()) InvalidateRect(top, nullptr, erase);
    return TRUE;
  }
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return FALSE;
  InvalidateLocked(window, ClientArea(window, rect), erase != FALSE, false);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return FALSE;
  ValidateLocked(window, ClientArea(window, rect), false);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return FALSE;
  // Bounding box only, in client coordinates; all zero when nothing needs painting.
  if (rect) *rect = window->update.Bounds();
  return window->update.Empty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  PaintNow(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (!hwnd) {
    for (HWND top : TopLevelHandles()) RedrawWindow(top, rect, region, flags);
    return TRUE;
  }
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return FALSE;
    Region area = ClientArea(window, rect);
    RECT box{};
    // A region counts only through its bounding box, and it takes the place of `rect`. If
    // GetRgnBox fails with 0, the area from `rect` stands.
    if (region && GetRgnBox(region, &box) != 0) area = ClientArea(window, &box);
    const bool children = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) InvalidateLocked(window, area, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_INTERNALPAINT) {
      window->internal_paint = true;
      UpdatePaintStateLocked(window);
    }
    // Runs after the invalidation, so with both flags set the area ends up validated.
    if (flags & RDW_VALIDATE) ValidateLocked(window, area, children);
  }
  // Outside the block above because PaintNow sends messages, which must not happen under the tree
  // lock.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::memset(paint, 0, sizeof *paint);
  HDC dc = nullptr;
  bool erase = false;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return nullptr;
    Region update = std::move(window->update);
    // Region's move constructor copies, so the source still holds its rectangles; without this
    // Clear the window would stay in need of painting.
    window->update.Clear();
    update.Intersect(RECT{0, 0, window->Width(), window->Height()});
    erase = window->erase_pending;
    window->erase_pending = false;
    window->internal_paint = false;
    UpdatePaintStateLocked(window);
    // Taken before the translation, because rcPaint is in client coordinates and the clip in
    // surface coordinates. With the origin at (5, 20), an update of {10, 10, 30, 30} is reported
    // as is and clips at {15, 30, 35, 50}.
    paint->rcPaint = update.Bounds();
    const POINT origin = SurfaceOriginLocked(window);
    update.Translate(origin.x, origin.y);
    Region clip = VisibleRegionLocked(window, false);
    clip.Intersect(update);
    dc = CreateWindowDcLocked(window, clip);
  }
  paint->hdc = dc;
  paint->fErase = FALSE;
  // fErase tells the program whether it must still erase: TRUE when the WM_ERASEBKGND handler
  // returned 0. The message goes out after the tree lock is released and needs the finished DC.
  if (erase && dc) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  // hdc is null after a BeginPaint that failed, as that clears the structure first.
  if (paint && paint->hdc) ReleaseWindowDc(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) return CreateScreenDc();
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return nullptr;
  return CreateWindowDcLocked(window, VisibleRegionLocked(window, false));
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

// The window argument is not needed: the record kept for the DC names its top-level window.
int ReleaseDC(HWND, HDC dc) { return ReleaseWindowDc(dc) ? 1 : 0; }

}  // extern "C"
