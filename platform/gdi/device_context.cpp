/*
 * Works out where a DC's drawing lands and which pixels it may touch. The clip is built on demand
 * and cached until SetSurface, ClipChanged or BitmapChanged marks it stale, so code that changes
 * the clip or bitmap in `state` directly must call one of the latter two.
 */
#include "gdi/device_context.h"

#include "ce/errors.h"
#include "gdi/stock_objects.h"

namespace ce::gdi {

DeviceContext::DeviceContext(Type type) : GdiObject(ObjectKind::kDc), state(DefaultDcState()), type_(type) {}

const Raster& DeviceContext::target() const {
  if (type_ == Type::kMemory) {
    // Callers get a reference, so the empty answer needs static storage.
    static const Raster kNothing{};
    return state.bitmap ? state.bitmap->raster() : kNothing;
  }
  return surface_;
}

void DeviceContext::SetSurface(const Raster& surface, POINT origin, const PixelRegion& visible) {
  surface_ = surface;
  origin_ = origin;
  visible_ = visible;
  clip_valid_ = false;
}

RECT DeviceContext::ToTarget(const RECT& r) const {
  return RECT{ToTargetX(r.left), ToTargetY(r.top), ToTargetX(r.right), ToTargetY(r.bottom)};
}

const PixelRegion& DeviceContext::Clip() {
  if (clip_valid_) return clip_;
  const Raster& t = target();
  clip_.SetRect(RECT{0, 0, t.width, t.height});
  if (type_ == Type::kSurface) clip_.Intersect(visible_);
  if (state.clip) {
    PixelRegion own(*state.clip);
    // The own clip is in device coordinates; the origin moves it to the target's.
    own.Translate(origin_.x, origin_.y);
    clip_.Intersect(own);
  }
  clip_valid_ = true;
  return clip_;
}

std::shared_ptr<DeviceContext> LookupDc(HDC dc) {
  auto object = LookupAs<DeviceContext>(dc);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

DcState DefaultDcState() {
  DcState s;
  s.pen = Selection<Pen>(LookupAs<Pen>(GetStockObject(BLACK_PEN)));
  s.brush = Selection<Brush>(LookupAs<Brush>(GetStockObject(WHITE_BRUSH)));
  s.font = Selection<Font>(LookupAs<Font>(GetStockObject(SYSTEM_FONT)));
  s.bitmap = Selection<Bitmap>(StockBitmap());
  return s;
}

}  // namespace ce::gdi
