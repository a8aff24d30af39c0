/*
 * Draws part of a picture, scaled if need be, by way of a temporary 32-bit DIB section as large as
 * the visible area. DrawPicture cuts the destination down to the clip box, has Render fill the
 * section's bits, then selects the section into a memory DC and transfers it with one blit. When
 * blending, the pixels are premultiplied before any scaling, because AlphaBlend expects them that
 * way. The GDI handles sit in owners whose order of declaration decides the order of release.
 */
#include "imaging/picture_draw.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "imaging/pixel_formats.h"
#include "imaging/pixel_scaler.h"

namespace ce::imaging {
namespace {

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct ObjectDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, ObjectDeleter>;

// Keeps a bitmap selected into a DC for its lifetime.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  // Puts the earlier object back, since a bitmap cannot be deleted while it is selected into a DC.
  // DrawPicture declares the selection last, so it is undone before the DC and then the bitmap go.
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  explicit operator bool() const { return previous_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The bits belong to the bitmap and vanish with it, so the two travel together.
struct Section {
  Bitmap bitmap;
  std::uint32_t* bits = nullptr;
};

Section CreateSection(HDC dc, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Section section;
  section.bitmap.reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  section.bits = static_cast<std::uint32_t*>(bits);
  return section;
}

// Describes a rectangle of the picture without copying it. The stride stays that of the whole
// picture: with width 10, left 2 and top 3, the first pixel is at index 32 and rows are 40 bytes
// apart. The const_cast is there because PixelRows has a non-const pointer; the callers here only
// read through it.
PixelRows RowsOf(const Picture& picture, const RECT& r) {
  const std::size_t at = static_cast<std::size_t>(r.top) * picture.width + static_cast<std::size_t>(r.left);
  return {const_cast<std::uint32_t*>(picture.pixels.data() + at), static_cast<int>(r.right - r.left),
          static_cast<int>(r.bottom - r.top), static_cast<int>(picture.width * 4)};
}

// Writes the rows one after another without gaps, so the output needs width times height pixels
// whatever the source stride is.
void PremultiplyRows(const PixelRows& from, std::uint32_t* to) {
  for (int y = 0; y < from.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(from.pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * from.stride);
    for (int x = 0; x < from.width; ++x) *to++ = Premultiply(row[x]);
  }
}

// Fills the section with the visible part of the picture, scaled and (when blending) premultiplied.
bool Render(const Picture& picture, bool blend, const RECT& destination, const RECT& source, const RECT& visible,
            std::uint32_t* bits) {
  const int vw = visible.right - visible.left, vh = visible.bottom - visible.top;
  const PixelRows target{bits, vw, vh, vw * 4};
  const LONG dw = destination.right - destination.left, dh = destination.bottom - destination.top;
  const bool scaled = dw != source.right - source.left || dh != source.bottom - source.top;
  if (!scaled) {
    const LONG dx = visible.left - destination.left, dy = visible.top - destination.top;
    // At equal size the visible part maps one to one onto the source. With destination.left 10,
    // visible.left 15 and source.left 3, reading starts at column 8.
    const RECT window{source.left + dx, source.top + dy, source.left + dx + vw, source.top + dy + vh};
    if (blend) {
      PremultiplyRows(RowsOf(picture, window), bits);
      return true;
    }
    // With equal sizes this is a plain copy, used because it also sets alpha to 255.
    return ScalePixels(RowsOf(picture, window), true, SIZE{vw, vh}, POINT{0, 0}, target, ScaleFilter::kBilinear);
  }
  const POINT window{visible.left - destination.left, visible.top - destination.top};
  PixelRows from = RowsOf(picture, source);
  std::vector<std::uint32_t> premultiplied;
  if (blend) {
    // The whole source is converted, not just what is visible, because ScalePixels works out its
    // sampling positions from the full source size.
    premultiplied.resize(static_cast<std::size_t>(from.width) * from.height);
    PremultiplyRows(from, premultiplied.data());
    from = {premultiplied.data(), from.width, from.height, from.width * 4};
  }
  return ScalePixels(from, !blend, SIZE{dw, dh}, window, target, ScaleFilter::kBilinear);
}

}  // namespace

HRESULT DrawPicture(HDC dc, const Picture& picture, bool blend, const RECT& destination, const RECT& source) {
  // A mirrored destination is refused, while an empty one passes here and ends in S_OK below, with
  // nothing to draw.
  if (destination.right < destination.left || destination.bottom < destination.top) return E_INVALIDARG;
  RECT clip{};
  if (GetClipBox(dc, &clip) == ERROR) return E_INVALIDARG;
  const RECT visible{std::max(destination.left, clip.left), std::max(destination.top, clip.top),
                     std::min(destination.right, clip.right), std::min(destination.bottom, clip.bottom)};
  if (visible.right <= visible.left || visible.bottom <= visible.top) return S_OK;
  const int vw = visible.right - visible.left, vh = visible.bottom - visible.top;

  Section section = CreateSection(dc, vw, vh);
  if (!section.bitmap || !section.bits) return E_OUTOFMEMORY;
  try {
    if (!Render(picture, blend, destination, source, visible, section.bits)) return E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  MemoryDc memory(CreateCompatibleDC(dc));
  if (!memory) return E_FAIL;
  Selection selection(memory.get(), section.bitmap.get());
  if (!selection) return E_FAIL;
  // The section's corner is the visible area's corner, so both calls copy at equal size from (0,
  // 0). The constant 255 leaves the per-pixel alpha as it is.
  const BOOL drawn =
      blend ? AlphaBlend(dc, visible.left, visible.top, vw, vh, memory.get(), 0, 0, vw, vh,
                         BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA})
            : BitBlt(dc, visible.left, visible.top, vw, vh, memory.get(), 0, 0, SRCCOPY);
  return drawn ? S_OK : E_FAIL;
}

}  // namespace ce::imaging
