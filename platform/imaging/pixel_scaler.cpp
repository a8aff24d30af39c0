/*
 * Wraps the caller's source and target rows as pixman images and composites one onto the other
 * with the SRC operator, which replaces the target's pixels instead of blending. Equal sizes take
 * a direct copy; other sizes go through a transform and a filter.
 */
#include "imaging/pixel_scaler.h"

#include <pixman.h>

#include <memory>

namespace ce::imaging {
namespace {

struct PixmanUnref {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;

// Pixman works on the caller's memory, not on a copy, so the rows must outlive the image.
PixmanImage Wrap(const PixelRows& rows, pixman_format_code_t format) {
  return PixmanImage(pixman_image_create_bits(format, rows.width, rows.height, rows.pixels, rows.stride));
}

}  // namespace

bool ScalePixels(const PixelRows& source, bool opaque, SIZE scaled, POINT window, const PixelRows& target,
                 ScaleFilter filter) {
  if (source.width <= 0 || source.height <= 0 || scaled.cx <= 0 || scaled.cy <= 0) return false;
  // The x8 format makes pixman ignore the top byte and read alpha as 255.
  PixmanImage src = Wrap(source, opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8);
  PixmanImage dst = Wrap(target, PIXMAN_a8r8g8b8);
  if (!src || !dst) return false;
  if (scaled.cx == source.width && scaled.cy == source.height) {
    pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), window.x, window.y, 0, 0, 0, 0,
                             target.width, target.height);
    return true;
  }
  // Target pixel (x, y) is pixel (x + window.x, y + window.y) of the scaled picture.
  pixman_f_transform_t f;
  pixman_f_transform_init_translate(&f, window.x, window.y);
  // Pixman maps target positions back to the source, hence source over scaled, applied after the
  // window offset. For 100 pixels scaled to 50 with window.x 10, target x 0 becomes 10 and then
  // 20.
  pixman_f_transform_scale(&f, nullptr, static_cast<double>(source.width) / scaled.cx,
                           static_cast<double>(source.height) / scaled.cy);
  pixman_transform_t transform;
  // Pixman's own matrix is 16.16 fixed point, so this fails when an entry is out of that range.
  if (!pixman_transform_from_pixman_f_transform(&transform, &f)) return false;
  pixman_image_set_transform(src.get(), &transform);
  pixman_image_set_filter(src.get(), filter == ScaleFilter::kNearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                          nullptr, 0);
  pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
  pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), 0, 0, 0, 0, 0, 0, target.width,
                           target.height);
  return true;
}

}  // namespace ce::imaging
