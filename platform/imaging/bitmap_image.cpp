/*
 * Implements the image object that hands one ARGB picture to callers through two COM interfaces,
 * IImage for drawing and IBitmapImage for pixel access. The picture stays ARGB; the pixel format
 * given at creation decides what is reported and whether alpha counts. LockBits lends either the
 * picture's own memory or a converted copy, and UnlockBits brings written pixels back. One lock
 * can be active at a time, and its state is guarded by a mutex.
 */
#include "imaging/bitmap_image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "imaging/picture_draw.h"
#include "imaging/picture_resize.h"

namespace ce::imaging {
namespace {

constexpr double kHimetricPerInch = 2540.0;
constexpr UINT kSettableFlags = ImageFlagsReadOnly | ImageFlagsCaching;

// Empty and inverted rectangles fail too. The signed comparisons come first, so right and bottom
// are known to be positive when they are cast to unsigned.
bool InsidePicture(const RECT& r, const Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         static_cast<std::uint32_t>(r.right) <= p.width && static_cast<std::uint32_t>(r.bottom) <= p.height;
}

// An inch is 2540 units, so at 96 dpi 2540 gives 96 pixels and 1000 gives 37.8, rounded to 38.
LONG HimetricToPixels(LONG himetric, double dpi) {
  return static_cast<LONG>(std::lround(himetric * dpi / kHimetricPerInch));
}

}  // namespace

BitmapImage* BitmapImage::Create(Picture picture, PixelFormatID format) {
  return new (std::nothrow) BitmapImage(std::move(picture), format);
}

BitmapImage* BitmapImage::From(IImage* image) { return dynamic_cast<BitmapImage*>(image); }

HRESULT BitmapImage::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  // Both base interfaces bring their own IUnknown, but COM requires the same pointer for every
  // IUnknown query, so it is answered through IImage each time.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IImage))
    *object = static_cast<IImage*>(this);
  else if (IsEqualIID(riid, IID_IBitmapImage))
    *object = static_cast<IBitmapImage*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG BitmapImage::AddRef() { return ++references_; }

ULONG BitmapImage::Release() {
  // The result is kept in a local because the object may be gone after this line, and a second
  // read of the counter could also see another thread's change.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT BitmapImage::GetPhysicalDimension(SIZE* size) {
  if (!size) return E_INVALIDARG;
  size->cx = static_cast<LONG>(std::lround(picture_.width * kHimetricPerInch / picture_.xdpi));
  size->cy = static_cast<LONG>(std::lround(picture_.height * kHimetricPerInch / picture_.ydpi));
  return S_OK;
}

HRESULT BitmapImage::GetImageInfo(ImageInfo* info) {
  if (!info) return E_INVALIDARG;
  UINT flags = picture_.grey ? ImageFlagsColorSpaceGRAY : ImageFlagsColorSpaceRGB;
  // Alpha is reported only when the picture has it and the reported format can carry it.
  if (blends()) flags |= ImageFlagsHasAlpha;
  if (blends() && picture_.translucent) flags |= ImageFlagsHasTranslucent;
  if (picture_.real_dpi) flags |= ImageFlagsHasRealDPI;
  if (!IsEqualGUID(picture_.format, ImageFormatMemoryBMP)) flags |= ImageFlagsHasRealPixelSize;
  if (read_only_) flags |= ImageFlagsReadOnly;
  *info = ImageInfo{picture_.format, format_, picture_.width, picture_.height, picture_.width, 1,
                    picture_.xdpi,   picture_.ydpi, flags};
  return S_OK;
}

HRESULT BitmapImage::SetImageFlags(UINT flags) {
  // Caching is accepted but stored nowhere. Leaving out the read-only flag clears it, so passing 0
  // makes the image writable again.
  if (flags & ~kSettableFlags) return E_INVALIDARG;
  read_only_ = (flags & ImageFlagsReadOnly) != 0;
  return S_OK;
}

HRESULT BitmapImage::Draw(HDC dc, const RECT* destination, const RECT* source) {
  if (!dc || !destination) return E_INVALIDARG;
  RECT pixels{0, 0, static_cast<LONG>(picture_.width), static_cast<LONG>(picture_.height)};
  // `source` is in units of 0.01 mm and is converted edge by edge with the picture's own
  // resolution; without it the whole picture is drawn. The bounds check works on the rounded
  // pixels.
  if (source) {
    pixels = RECT{HimetricToPixels(source->left, picture_.xdpi), HimetricToPixels(source->top, picture_.ydpi),
                  HimetricToPixels(source->right, picture_.xdpi), HimetricToPixels(source->bottom, picture_.ydpi)};
    if (!InsidePicture(pixels, picture_)) return E_INVALIDARG;
  }
  return DrawPicture(dc, picture_, blends(), *destination, pixels);
}

HRESULT BitmapImage::PushIntoSink(IImageSink*) { return E_NOTIMPL; }

HRESULT BitmapImage::GetThumbnail(UINT width, UINT height, IImage** thumbnail) {
  if (!thumbnail) return E_INVALIDARG;
  *thumbnail = nullptr;
  if (width == 0 || height == 0) return E_INVALIDARG;
  auto resized = ResizePicture(picture_, width, height, ScaleFilter::kBilinear);
  if (!resized) return E_OUTOFMEMORY;
  // The thumbnail is an independent object that keeps this image's reported format, and its single
  // reference passes to the caller.
  BitmapImage* image = Create(std::move(*resized), format_);
  if (!image) return E_OUTOFMEMORY;
  *thumbnail = image;
  return S_OK;
}

HRESULT BitmapImage::GetSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = SIZE{static_cast<LONG>(picture_.width), static_cast<LONG>(picture_.height)};
  return S_OK;
}

HRESULT BitmapImage::GetPixelFormatID(PixelFormatID* format) {
  if (!format) return E_INVALIDARG;
  *format = format_;
  return S_OK;
}

HRESULT BitmapImage::LockBits(const RECT* rect, UINT flags, PixelFormatID format, BitmapData* data) {
  if (!data) return E_INVALIDARG;
  const RECT r = rect ? *rect : RECT{0, 0, static_cast<LONG>(picture_.width), static_cast<LONG>(picture_.height)};
  const PixelFormatInfo* info = FindPixelFormat(format);
  if (!InsidePicture(r, picture_) || !info || !(flags & (ImageLockModeRead | ImageLockModeWrite)))
    return E_INVALIDARG;
  if ((flags & ImageLockModeWrite) && read_only_) return E_ACCESSDENIED;
  const auto width = static_cast<std::uint32_t>(r.right - r.left), height = static_cast<std::uint32_t>(r.bottom - r.top);
  const std::size_t row_bytes = std::size_t{width} * info->bytes_per_pixel;

  std::lock_guard guard(lock_mutex_);
  // A second lock is refused rather than queued. `active` is set only at the end, so an error
  // return in between leaves the image unlocked.
  if (lock_.active) return HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION);
  Lock& lock = lock_;
  lock.rect = r;
  lock.flags = flags;
  lock.format = info;
  lock.direct = false;
  if (flags & ImageLockModeUserInputBuf) {
    // A negative stride is allowed for bottom-up buffers, so its size is what counts. Widening to
    // long long first keeps abs defined for the smallest LONG. The buffer must stay valid until
    // UnlockBits.
    if (!data->Scan0 || static_cast<std::size_t>(std::abs(static_cast<long long>(data->Stride))) < row_bytes)
      return E_INVALIDARG;
    lock.scan0 = static_cast<std::uint8_t*>(data->Scan0);
    lock.stride = data->Stride;
  } else if (format == PixelFormat32bppARGB) {
    // No copy is made, so writes change the picture at once. The stride is that of the full
    // picture row: 400 bytes for a picture 100 pixels wide, even when the rectangle is narrower.
    lock.scan0 = reinterpret_cast<std::uint8_t*>(picture_.Row(r.top).data() + r.left);
    lock.stride = static_cast<LONG>(picture_.width * 4);
    lock.direct = true;
  } else {
    // Rows are padded to a multiple of four bytes, so 15 bytes take 16.
    const std::size_t stride = (row_bytes + 3) & ~std::size_t{3};
    try {
      lock.buffer.assign(stride * height, 0);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    lock.scan0 = lock.buffer.data();
    lock.stride = static_cast<LONG>(stride);
  }
  // A write-only lock skips the conversion. Its copy does not show the current pixels, yet
  // UnlockBits stores the whole rectangle, so the caller has to fill all of it.
  if ((flags & ImageLockModeRead) && !lock.direct)
    for (std::uint32_t y = 0; y < height; ++y)
      info->from_argb(picture_.Row(r.top + y).data() + r.left, lock.scan0 + static_cast<std::ptrdiff_t>(y) * lock.stride,
                      width);
  lock.active = true;
  *data = BitmapData{width, height, lock.stride, format, lock.scan0, 0};
  return S_OK;
}

// Called by UnlockBits with the mutex held. It relies on the rectangle, format and stride saved by
// LockBits, not on what the caller passes back.
void BitmapImage::WriteBack() {
  const Lock& lock = lock_;
  const auto width = static_cast<std::uint32_t>(lock.rect.right - lock.rect.left);
  for (LONG y = lock.rect.top; y < lock.rect.bottom; ++y) {
    std::uint32_t* row = picture_.Row(y).data() + lock.rect.left;
    if (!lock.direct)
      lock.format->to_argb(lock.scan0 + static_cast<std::ptrdiff_t>(y - lock.rect.top) * lock.stride, row, width);
    // Needed for direct locks as well, where the caller may have stored any alpha; a format
    // without alpha must keep its pixels opaque.
    if (!FormatHasAlpha(format_))
      for (std::uint32_t x = 0; x < width; ++x) row[x] |= 0xFF000000u;
  }
}

HRESULT BitmapImage::UnlockBits(const BitmapData* data) {
  std::lock_guard guard(lock_mutex_);
  // Scan0 identifies the lock; the other fields of `data` are not looked at.
  if (!data || !lock_.active || data->Scan0 != lock_.scan0) return E_INVALIDARG;
  if (lock_.flags & ImageLockModeWrite) WriteBack();
  lock_.active = false;
  lock_.buffer.clear();
  return S_OK;
}

HRESULT BitmapImage::GetPalette(ColorPalette**) { return E_NOTIMPL; }
HRESULT BitmapImage::SetPalette(const ColorPalette*) { return E_NOTIMPL; }

}  // namespace ce::imaging
