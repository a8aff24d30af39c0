// Regions (HRGN) and the DC's clip. A DC's own clip is kept in device coordinates, so the viewport
// origin moves drawing but not the clip, as on the device.
#include "ce/errors.h"
#include "gdi/device_context.h"

using ce::gdi::DeviceContext;
using ce::gdi::LookupAs;
using ce::gdi::LookupDc;
using ce::gdi::PixelRegion;
using ce::gdi::Region;

namespace {

// Null is returned for a stale handle or one of another kind, with the error already set, so
// callers only return their own failure value.
std::shared_ptr<Region> LookupRegion(HRGN handle) {
  auto region = LookupAs<Region>(handle);
  if (!region) SetLastError(ERROR_INVALID_HANDLE);
  return region;
}

// Swapped edges are accepted: left 10 and right 4 give the span 4 to 10.
RECT Normalised(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The clip the DC has now, in device coordinates (everything the target shows when it has none).
PixelRegion CurrentClip(DeviceContext& dc) {
  // Clip() answers in target coordinates and returns its cached region, so the work is done on a
  // copy. Taking the origin off reverses the shift Clip() applies: with origin x 100, a clip edge
  // at 100 becomes 0.
  PixelRegion clip(dc.Clip());
  clip.Translate(-dc.origin().x, -dc.origin().y);
  return clip;
}

// Reports the effective clip, not the region just set, so callers must call ClipChanged() first or
// they would get the result of the old cached clip.
int ClipResult(DeviceContext& dc) { return dc.Clip().Complexity(); }

}  // namespace

extern "C" {

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_shared<Region>();
  region->pixels.SetRect(Normalised(left, top, right, bottom));
  return static_cast<HRGN>(ce::gdi::InsertObject(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

// Changes the region object in place. A DC that selected it earlier keeps its own copy and is not
// affected.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  auto region = LookupRegion(handle);
  if (!region) return FALSE;
  region->pixels.SetRect(Normalised(left, top, right, bottom));
  return TRUE;
}

// The destination must already exist and may also be one of the sources, because the result is
// built in a separate region and stored last. On an error the destination keeps its old pixels.
// RGN_COPY returns before the second handle is looked at, so that one may be null.
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode) {
  auto dst = LookupRegion(destination);
  auto a = LookupRegion(first);
  if (!dst || !a) return ERROR;
  PixelRegion result(a->pixels);
  if (mode == RGN_COPY) {
    dst->pixels = result;
    return dst->pixels.Complexity();
  }
  auto b = LookupRegion(second);
  if (!b) return ERROR;
  switch (mode) {
    case RGN_AND: result.Intersect(b->pixels); break;
    case RGN_OR: result.Union(b->pixels); break;
    case RGN_XOR: result.Xor(b->pixels); break;
    case RGN_DIFF: result.Subtract(b->pixels); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
  }
  dst->pixels = result;
  return dst->pixels.Complexity();
}

int GetRgnBox(HRGN handle, LPRECT box) {
  auto region = LookupRegion(handle);
  if (!region || !box) return ERROR;
  *box = region->pixels.Bounds();
  return region->pixels.Complexity();
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  auto region = LookupRegion(handle);
  return region && region->pixels.Contains(x, y) ? TRUE : FALSE;
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  auto region = LookupRegion(handle);
  if (!region) return ERROR;
  region->pixels.Translate(dx, dy);
  return region->pixels.Complexity();
}

// The region is taken as device coordinates, with no viewport shift. A null region handle drops
// the DC's own clip, while an invalid one leaves it as it was.
int SelectClipRgn(HDC handle, HRGN region_handle) {
  auto dc = LookupDc(handle);
  if (!dc) return ERROR;
  if (!region_handle) {
    dc->state.clip.reset();
  } else {
    auto region = LookupRegion(region_handle);
    if (!region) return ERROR;
    dc->state.clip = region->pixels;
  }
  dc->ClipChanged();
  return ClipResult(*dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  auto dc = LookupDc(handle);
  if (!dc) return ERROR;
  RECT r = Normalised(left, top, right, bottom);
  PixelRegion clip = CurrentClip(*dc);
  // The rectangle is logical, but the stored clip is in device coordinates: with viewport x 10,
  // the span 0 to 20 becomes 10 to 30.
  PixelRegion rect(RECT{r.left + dc->state.viewport.x, r.top + dc->state.viewport.y,
                        r.right + dc->state.viewport.x, r.bottom + dc->state.viewport.y});
  clip.Intersect(rect);
  // The DC has a clip of its own from here on, even if it had none before, and it starts from the
  // visible area of this moment.
  dc->state.clip = clip;
  dc->ClipChanged();
  return ClipResult(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  auto dc = LookupDc(handle);
  if (!dc) return ERROR;
  RECT r = Normalised(left, top, right, bottom);
  PixelRegion clip = CurrentClip(*dc);
  clip.Subtract(PixelRegion(RECT{r.left + dc->state.viewport.x, r.top + dc->state.viewport.y,
                                 r.right + dc->state.viewport.x, r.bottom + dc->state.viewport.y}));
  dc->state.clip = clip;
  dc->ClipChanged();
  return ClipResult(*dc);
}

int GetClipBox(HDC handle, LPRECT box) {
  auto dc = LookupDc(handle);
  if (!dc || !box) return ERROR;
  RECT r = dc->Clip().Bounds();
  // Target coordinates go back to logical ones by removing both shifts: origin 100 and viewport 10
  // turn a clip edge at 110 into 0.
  const int dx = dc->origin().x + dc->state.viewport.x, dy = dc->origin().y + dc->state.viewport.y;
  *box = dc->Clip().Empty() ? RECT{0, 0, 0, 0} : RECT{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
  return ClipResult(*dc);
}

// Gives only the DC's own clip, not the visible area: -1 for a bad handle, 0 with the region
// untouched when there is no own clip, 1 when it was copied.
int GetClipRgn(HDC handle, HRGN region_handle) {
  auto dc = LookupDc(handle);
  auto region = LookupRegion(region_handle);
  if (!dc || !region) return -1;
  if (!dc->state.clip) return 0;
  region->pixels = *dc->state.clip;
  return 1;
}

}  // extern "C"
