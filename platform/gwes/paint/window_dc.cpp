/*
 * Creates DCs that draw on window surfaces or on the composed screen, and remembers for each what
 * must be refreshed afterwards. Creation stores a DcRecord under the DC handle; release takes it
 * out and reports the drawn area to the window server. Where both locks are held, the tree lock is
 * taken before g_dc_mutex.
 */
#include "gwes/paint/window_dc.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "ce/gdi.h"
#include "gdi/surface_dc.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

struct DcRecord {
  std::shared_ptr<PixelStore> pixels;  // alive while the DC draws
  DWORD top_level = kNoWindow;       // kNoWindow: the screen image
  Region drawn;                      // surface coordinates
};

std::mutex g_dc_mutex;
std::unordered_map<HDC, DcRecord>& Records() {
  static auto* records = new std::unordered_map<HDC, DcRecord>;
  return *records;
}

gdi::PixelSurface Describe(Surface& surface) {
  return gdi::PixelSurface{surface.Pixels(), surface.width(), surface.height(), surface.stride()};
}

std::vector<RECT> RectsOf(const Region& region) {
  std::vector<RECT> rects;
  for (const pixman_box32_t& box : region.Boxes()) rects.push_back(RECT{box.x1, box.y1, box.x2, box.y2});
  return rects;
}

}  // namespace

HDC CreateWindowDcLocked(Window* window, const Region& clip) {
  // A child draws on its top-level window's surface; the origin passed below shifts its client
  // coordinates to the right place there.
  Window* top = TopLevelOfLocked(window);
  const std::vector<RECT> rects = RectsOf(clip);
  const HDC dc = gdi::CreateSurfaceDC(Describe(*top->surface), SurfaceOriginLocked(window), rects);
  if (!dc) return nullptr;
  std::lock_guard lock(g_dc_mutex);
  Records()[dc] = DcRecord{top->surface->Storage(), top->id, clip};
  return dc;
}

bool ReleaseWindowDc(HDC dc) {
  DcRecord record;
  {
    std::lock_guard lock(g_dc_mutex);
    const auto it = Records().find(dc);
    if (it == Records().end()) return false;
    record = std::move(it->second);
    // Erased before DeleteDC: once the handle is free, a new DC could get the same value, and its
    // record would be lost.
    Records().erase(it);
  }
  DeleteDC(dc);
  if (record.top_level == kNoWindow) {
    Server().ScreenDrawn();
    return true;
  }
  // Taken only after g_dc_mutex is released, since CreateWindowDcLocked takes the two in the
  // opposite order.
  std::lock_guard lock(TreeMutex());
  // The window may have been destroyed while the DC was in use; then there is nothing to damage.
  if (Window* top = FindLocked(ToHwnd(record.top_level), false)) {
    if (top->style & WS_VISIBLE) {
      // From surface to screen coordinates: with the window at (40, 60), {5, 5, 20, 20} becomes
      // {45, 65, 60, 80}.
      record.drawn.Translate(top->rect.left, top->rect.top);
      Server().Damage(record.drawn);
    }
  }
  return true;
}

HDC CreateScreenDc() {
  // Brings the screen image up to date first, as the DC can also be read from.
  Server().Compose();
  Surface& screen = Server().ScreenImage();
  const HDC dc = gdi::CreateSurfaceDC(Describe(screen), POINT{0, 0}, screen.Bounds());
  if (!dc) return nullptr;
  std::lock_guard lock(g_dc_mutex);
  Records()[dc] = DcRecord{screen.Storage(), kNoWindow, Region()};
  return dc;
}

}  // namespace ce::gwes
