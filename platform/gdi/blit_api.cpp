// BitBlt, StretchBlt, TransparentImage / TransparentBlt and AlphaBlend.
#include "ce/errors.h"
#include "gdi/blit_engine.h"
#include "gdi/paint.h"

using namespace ce::gdi;

namespace {

// Raster operations that read the source but are not listed here make DoBlit fail with
// ERROR_INVALID_PARAMETER.
std::optional<BlitOp> OpForRop(DWORD rop) {
  switch (rop) {
    case SRCCOPY: return BlitOp::kCopy;
    case SRCAND: return BlitOp::kAnd;
    case SRCPAINT: return BlitOp::kPaint;
    case SRCINVERT: return BlitOp::kInvert;
    case NOTSRCCOPY: return BlitOp::kNotCopy;
    default: return std::nullopt;
  }
}

// pixman's 16.16 transforms hold sizes up to this.
constexpr int kMaxScaled = 32767;

// Bits 16 to 23 of the code are a truth table in which entries two apart differ only in the source
// bit. If each such pair agrees, the source has no effect. SRCCOPY has 0xCC there, whose pairs
// differ; PATCOPY has 0xF0, whose pairs agree, so the result is 0.
bool UsesSource(DWORD rop) { return ((rop >> 2) ^ rop) & 0x330000; }

BOOL DoBlit(HDC dest_handle, int x, int y, int w, int h, HDC source_handle, int sx, int sy, int sw, int sh,
            DWORD rop) {
  auto dest = LookupDc(dest_handle);
  if (!dest) return FALSE;
  // Comes before the source lookup, so that a pattern or solid fill works with no source DC at
  // all.
  if (!UsesSource(rop)) return PatBlt(dest_handle, x, y, w, h, rop);
  auto source = LookupDc(source_handle);
  const auto op = OpForRop(rop);
  if (!source || !op) {
    if (source) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BlitRequest q;
  q.dest = dest->ToTarget(RectOfSize(x, y, w, h));
  q.source = &source->target();
  q.source_rect = source->ToTarget(RectOfSize(sx, sy, sw, sh));
  q.op = *op;
  // The engine needs these only when exactly one of the two rasters has 1 bit per pixel.
  q.colours = BlitColours{source->state.bk_colour, dest->state.bk_colour, dest->state.text_colour};
  return Blit(*dest, q) ? TRUE : FALSE;
}

}  // namespace

extern "C" {

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, DWORD rop) {
  return DoBlit(dest, x, y, w, h, source, sx, sy, w, h, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, DWORD rop) {
  return DoBlit(dest, x, y, w, h, source, sx, sy, sw, sh, rop);
}

BOOL TransparentImage(HDC dest_handle, int x, int y, int w, int h, HANDLE source_handle, int sx, int sy, int sw,
                      int sh, COLORREF key) {
  auto dest = LookupDc(dest_handle);
  if (!dest) return FALSE;
  BlitRequest q;
  q.dest = dest->ToTarget(RectOfSize(x, y, w, h));
  q.op = BlitOp::kKey;
  q.key = key;
  // White serves as the source background for a bare bitmap, which has no DC to supply one; a DC
  // source replaces it below.
  q.colours = BlitColours{0xFFFFFF, dest->state.bk_colour, dest->state.text_colour};
  // The source is a DC or a bitmap.
  std::shared_ptr<DeviceContext> source_dc = LookupAs<DeviceContext>(source_handle);
  // Declared outside the branches because q.source points into the object they hold, which has to
  // live until Blit returns.
  std::shared_ptr<Bitmap> source_bitmap;
  if (source_dc) {
    q.source = &source_dc->target();
    q.source_rect = source_dc->ToTarget(RectOfSize(sx, sy, sw, sh));
    q.colours.source_bk = source_dc->state.bk_colour;
  } else if ((source_bitmap = LookupAs<Bitmap>(source_handle))) {
    q.source = &source_bitmap->raster();
    q.source_rect = RectOfSize(sx, sy, sw, sh);
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return Blit(*dest, q) ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, UINT key) {
  return TransparentImage(dest, x, y, w, h, source, sx, sy, sw, sh, key);
}

// Source over destination through pixman: with AC_SRC_ALPHA the source is a 32-bit premultiplied
// picture; the constant alpha scales the whole source.
BOOL AlphaBlend(HDC dest_handle, int x, int y, int w, int h, HDC source_handle, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend) {
  auto dest = LookupDc(dest_handle);
  auto source = LookupDc(source_handle);
  if (!dest || !source) return FALSE;
  if (w < 0 || h < 0 || sw < 0 || sh < 0 || blend.BlendOp != AC_SRC_OVER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
  const Raster& target = dest->target();
  const Raster& src = source->target();
  const RECT sr = source->ToTarget(RectOfSize(sx, sy, sw, sh));
  // The source rectangle is not trimmed here as Blit does for unscaled copies; any part outside
  // the source makes the call fail.
  if (sr.left < 0 || sr.top < 0 || sr.right > src.width || sr.bottom > src.height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Per-pixel alpha needs both the flag and a 32-bit source; for other formats the flag changes
  // nothing.
  const bool per_pixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0 && src.format == PixelFormat::kXrgb8888;
  PixmanImage src_image = MakePixmanImage(src, per_pixel);
  PixmanImage dst_image = MakePixmanImage(target);
  if (!src_image || !dst_image) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (blend.SourceConstantAlpha == 0) return TRUE;
  PixmanImage mask;
  if (blend.SourceConstantAlpha != 255) {
    // Widens 8 bits to 16 so that the full range is kept: 128 becomes 0x8080, and 255 would become
    // 0xFFFF. At 255 no mask is needed, and the composite gets a null one.
    const auto a = static_cast<std::uint16_t>(blend.SourceConstantAlpha * 0x101);
    const pixman_color_t colour{a, a, a, a};
    mask.reset(pixman_image_create_solid_fill(&colour));
  }
  const RECT dr = dest->ToTarget(RectOfSize(x, y, w, h));
  pixman_image_set_clip_region32(dst_image.get(), const_cast<pixman_region32_t*>(dest->Clip().get()));
  int src_x = sr.left, src_y = sr.top;
  if (w != sw || h != sh) {
    if (w > kMaxScaled || h > kMaxScaled || sw > kMaxScaled || sh > kMaxScaled) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    pixman_transform_t scale, offset, both;
    pixman_transform_init_scale(&scale, pixman_int_to_fixed(sw) / w, pixman_int_to_fixed(sh) / h);
    pixman_transform_init_translate(&offset, pixman_int_to_fixed(sr.left), pixman_int_to_fixed(sr.top));
    // pixman maps target pixels back to the source, and this product scales first and then adds
    // the origin. With sw = 10 and w = 20, target column 4 has its centre at 4.5, which maps to
    // 2.25, so it reads column sr.left + 2.
    pixman_transform_multiply(&both, &offset, &scale);
    pixman_image_set_transform(src_image.get(), &both);
    pixman_image_set_filter(src_image.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    // The transform already adds the source origin; passing it again would count it twice.
    src_x = src_y = 0;
  }
  pixman_image_composite32(PIXMAN_OP_OVER, src_image.get(), mask.get(), dst_image.get(), src_x, src_y, 0, 0, dr.left,
                           dr.top, w, h);
  return TRUE;
}

}  // extern "C"
