/*
 * Moves a rectangle of pixels into a device context's raster, converting formats, scaling to the
 * nearest pixel and applying a raster operation or colour key. Blit checks and trims the
 * rectangles, copies the source aside if it overlaps the target, and then picks a path. Plain
 * colour copies go to PixmanCopy, keyed RGB565 pairs to Keyed565, and the rest to Generic. The
 * last two share a table of source columns that Blit works out once per call. The table and the
 * copy live in per-thread buffers that are reused from call to call.
 */
#include "gdi/blit_engine.h"

#include <algorithm>
#include <cstring>

#include "gdi/bitmap.h"
#include <vector>

namespace ce::gdi {

namespace {

// pixman's 16.16 transforms hold sizes up to this; larger stretches take the generic path.
constexpr int kMaxPixmanScaled = 32767;

// Turns a source pixel's stored value into the destination's.
class Converter {
 public:
  Converter(PixelFormat from, PixelFormat to, const BlitColours& c) : from_(from), to_(to) {
    source_bk_ = EncodeColour(from, c.source_bk);
    dest_bk_ = EncodeColour(to, c.dest_bk);
    dest_text_ = EncodeColour(to, c.dest_text);
  }
  // The order of the tests matters: equal formats, two 1-bit rasters included, pass through
  // untouched. From 1 bit to colour, a 1 becomes the target's background and a 0 its text colour.
  // From colour to 1 bit, only pixels equal to the source's background become 1.
  std::uint32_t operator()(std::uint32_t raw) const {
    if (from_ == to_) return raw;
    if (from_ == PixelFormat::kMono1) return raw ? dest_bk_ : dest_text_;
    if (to_ == PixelFormat::kMono1) return raw == source_bk_ ? 1u : 0u;
    return EncodeColour(to_, DecodeColour(from_, raw));
  }

 private:
  PixelFormat from_, to_;
  std::uint32_t source_bk_, dest_bk_, dest_text_;
};

// Edges are exclusive, so rectangles that merely touch, one ending at 4 and the other starting at
// 4, do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool InsideRaster(const RECT& r, const Raster& raster) {
  return r.left >= 0 && r.top >= 0 && r.right <= raster.width && r.bottom <= raster.height && r.left < r.right &&
         r.top < r.bottom;
}

// Plain copies between colour rasters: pixman's SRC, nearest-scaled when the sizes differ.
void PixmanCopy(DeviceContext& dest, const BlitRequest& q) {
  const Raster& target = dest.target();
  const int w = q.dest.right - q.dest.left, h = q.dest.bottom - q.dest.top;
  const int sw = q.source_rect.right - q.source_rect.left, sh = q.source_rect.bottom - q.source_rect.top;
  const bool same_format = q.source->format == target.format;
  if (w == sw && h == sh && same_format) {
    // Whole bytes per pixel can be relied on, because Blit sends no 1-bit raster here.
    const std::size_t bytes = static_cast<std::size_t>(BitsPerPixel(target.format) / 8);
    dest.ForEachClipped(q.dest, [&](int x, int y, int cw, int ch) {
      // A clipped piece may start inside the target rectangle, and the source moves by the same
      // distance: with q.dest.left at 10 and a piece at 13, reading starts 3 columns into the
      // source rectangle.
      const int sx = q.source_rect.left + (x - q.dest.left), sy = q.source_rect.top + (y - q.dest.top);
      for (int row = 0; row < ch; ++row) {
        std::memmove(target.Row(y + row) + x * static_cast<std::ptrdiff_t>(bytes),
                     q.source->Row(sy + row) + sx * static_cast<std::ptrdiff_t>(bytes), bytes * static_cast<std::size_t>(cw));
      }
    });
    return;
  }
  PixmanImage src = MakePixmanImage(*q.source);
  PixmanImage dst = MakePixmanImage(target);
  if (!src || !dst) return;
  pixman_image_set_clip_region32(dst.get(), const_cast<pixman_region32_t*>(dest.Clip().get()));
  if (w != sw || h != sh) {
    pixman_transform_t t;
    // The factor is source pixels per target pixel, as pixman maps from target to source: 4
    // columns squeezed into 2 give 2.0.
    pixman_transform_init_scale(&t, pixman_int_to_fixed(sw) / w, pixman_int_to_fixed(sh) / h);
    pixman_image_set_transform(src.get(), &t);
    pixman_image_set_filter(src.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    // In the scaled source space the source rectangle starts at its origin divided by the scale.
    pixman_transform_t offset;
    pixman_transform_init_translate(&offset, pixman_int_to_fixed(q.source_rect.left), pixman_int_to_fixed(q.source_rect.top));
    pixman_transform_t both;
    // Applies the scale first and adds the origin after it, so the origin itself is not scaled.
    pixman_transform_multiply(&both, &offset, &t);
    pixman_image_set_transform(src.get(), &both);
    pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), 0, 0, 0, 0, q.dest.left, q.dest.top, w, h);
    return;
  }
  pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), q.source_rect.left, q.source_rect.top, 0, 0,
                           q.dest.left, q.dest.top, w, h);
}

// RGB565 to RGB565 with a colour key, the kit's and the image lists' common case.
// `columns` maps each target column from `first_column` on to its source column.
void Keyed565(DeviceContext& dest, const BlitRequest& q, const std::vector<int>& columns, int first_column) {
  const Raster& target = dest.target();
  // Encoding the key once lets the loop compare stored 16-bit values without decoding each pixel.
  const auto key = static_cast<std::uint16_t>(EncodeColour(PixelFormat::kRgb565, q.key));
  const int h = q.dest.bottom - q.dest.top, sh = q.source_rect.bottom - q.source_rect.top;
  dest.ForEachClipped(q.dest, [&](int x, int y, int cw, int ch) {
    for (int row = y; row < y + ch; ++row) {
      // Rows are measured from the top of the whole target rectangle, not of the clipped piece, so
      // that the pieces of a complex clip fit together without a shift.
      const int sy = q.source_rect.top + NearestSource(row - q.dest.top, h, sh);
      const auto* src = reinterpret_cast<const std::uint16_t*>(q.source->Row(sy));
      auto* out = reinterpret_cast<std::uint16_t*>(target.Row(row));
      for (int col = x; col < x + cw; ++col) {
        const std::uint16_t v = src[columns[static_cast<std::size_t>(col - first_column)]];
        if (v != key) out[col] = v;
      }
    }
  });
}

// The operation is a template argument, so the choice between the branches is made at compile time
// and not for each pixel.
template <BlitOp kOp>
void Generic(DeviceContext& dest, const BlitRequest& q, const std::vector<int>& columns, int first_column) {
  const Raster& target = dest.target();
  const Converter convert(q.source->format, target.format, q.colours);
  const std::uint32_t mask = RawMask(target.format);
  // In the source's format, because the key is compared with the raw source value before
  // conversion.
  const std::uint32_t key = EncodeColour(q.source->format, q.key);
  const int h = q.dest.bottom - q.dest.top, sh = q.source_rect.bottom - q.source_rect.top;
  dest.ForEachClipped(q.dest, [&](int x, int y, int cw, int ch) {
    for (int row = y; row < y + ch; ++row) {
      const int sy = q.source_rect.top + NearestSource(row - q.dest.top, h, sh);
      for (int col = x; col < x + cw; ++col) {
        const std::uint32_t s = LoadRaw(*q.source, columns[static_cast<std::size_t>(col - first_column)], sy);
        if constexpr (kOp == BlitOp::kKey) {
          if (s != key) StoreRaw(target, col, row, convert(s));
        } else if constexpr (kOp == BlitOp::kCopy) {
          StoreRaw(target, col, row, convert(s));
        } else if constexpr (kOp == BlitOp::kNotCopy) {
          // The complement also sets the bits above the pixel's width; the mask takes them off.
          StoreRaw(target, col, row, ~convert(s) & mask);
        } else {
          const std::uint32_t d = LoadRaw(target, col, row);
          const std::uint32_t v = kOp == BlitOp::kAnd ? (d & convert(s)) : kOp == BlitOp::kPaint ? (d | convert(s)) : (d ^ convert(s));
          StoreRaw(target, col, row, v & mask);
        }
      }
    }
  });
}

}  // namespace

// True also covers cases with nothing to draw, such as a rectangle wholly outside the source or
// the clip. False means an empty or absent raster, or sizes that cannot be used.
bool Blit(DeviceContext& dest, const BlitRequest& request) {
  const Raster& target = dest.target();
  if (target.empty() || !request.source || request.source->empty()) return false;
  BlitRequest q = request;
  const int w = q.dest.right - q.dest.left, h = q.dest.bottom - q.dest.top;
  const int sw = q.source_rect.right - q.source_rect.left, sh = q.source_rect.bottom - q.source_rect.top;
  // A target of zero width or height counts as done; otherwise a negative size or an empty source
  // rectangle fails.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return w == 0 || h == 0;
  if (w == sw && h == sh) {
    // Unscaled: keep to the part of the source that exists.
    const int dl = std::max<LONG>(0, -q.source_rect.left), dt = std::max<LONG>(0, -q.source_rect.top);
    const int dr = std::max<LONG>(0, q.source_rect.right - q.source->width);
    const int db = std::max<LONG>(0, q.source_rect.bottom - q.source->height);
    q.source_rect = RECT{q.source_rect.left + dl, q.source_rect.top + dt, q.source_rect.right - dr, q.source_rect.bottom - db};
    q.dest = RECT{q.dest.left + dl, q.dest.top + dt, q.dest.right - dr, q.dest.bottom - db};
    if (q.source_rect.left >= q.source_rect.right || q.source_rect.top >= q.source_rect.bottom) return true;
  } else if (!InsideRaster(q.source_rect, *q.source)) {
    return false;
  }
  // A blit within one raster whose rectangles overlap (scrolling) reads from a copy of the source.
  static thread_local std::vector<std::byte> scratch;
  Raster copy;
  // Tested after trimming, so only pixels that will really be read and written count as
  // overlapping.
  if (q.source->bits == target.bits && Overlap(q.dest, q.source_rect)) {
    const int cw = q.source_rect.right - q.source_rect.left, ch = q.source_rect.bottom - q.source_rect.top;
    const std::ptrdiff_t row = PaddedRowBytes(cw, BitsPerPixel(q.source->format));
    scratch.resize(static_cast<std::size_t>(row * ch));
    // The copy keeps the source's format, so raw values go over unchanged and the later conversion
    // works as for the original.
    copy = Raster{scratch.data(), cw, ch, row, q.source->format};
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) StoreRaw(copy, x, y, LoadRaw(*q.source, q.source_rect.left + x, q.source_rect.top + y));
    }
    q.source = &copy;
    q.source_rect = RECT{0, 0, cw, ch};
  }
  // A 1-bit side needs the colours of the device contexts, which PixmanCopy does not use.
  const bool colour_pair = q.source->format != PixelFormat::kMono1 && target.format != PixelFormat::kMono1;
  // Measured again, because trimming may have made the rectangles smaller than w, h, sw and sh.
  const int qw = q.dest.right - q.dest.left, qsw = q.source_rect.right - q.source_rect.left;
  const int qh = q.dest.bottom - q.dest.top, qsh = q.source_rect.bottom - q.source_rect.top;
  const bool pixman_scales = std::max({qw, qh, qsw, qsh}) <= kMaxPixmanScaled;
  // An unscaled copy needs no transform, so the size limit does not apply to it.
  if (q.op == BlitOp::kCopy && colour_pair && (pixman_scales || (qw == qsw && qh == qsh))) {
    PixmanCopy(dest, q);
    return true;
  }
  // Source columns for the target columns the clip can let through.
  const RECT seen = dest.Clip().Bounds();
  // Columns outside the clip's bounds are never asked for, so a wide stretch seen through a narrow
  // clip needs only a short table.
  const int first = std::max<int>(q.dest.left, seen.left), last = std::min<int>(q.dest.right, seen.right);
  if (first >= last) return true;
  static thread_local std::vector<int> columns;
  columns.resize(static_cast<std::size_t>(last - first));
  for (int col = first; col < last; ++col) {
    // Entry 0 belongs to column first, but the scaling counts from q.dest.left. With the target
    // starting at 0 and the clip at 5, entry 0 holds the source of target column 5.
    columns[static_cast<std::size_t>(col - first)] = q.source_rect.left + NearestSource(col - q.dest.left, qw, qsw);
  }
  switch (q.op) {
    case BlitOp::kKey:
      // Equal RGB565 formats need no conversion, so this pair gets the shorter loop; other pairs
      // are converted pixel by pixel in Generic.
      if (q.source->format == PixelFormat::kRgb565 && target.format == PixelFormat::kRgb565) {
        Keyed565(dest, q, columns, first);
      } else {
        Generic<BlitOp::kKey>(dest, q, columns, first);
      }
      break;
    case BlitOp::kCopy: Generic<BlitOp::kCopy>(dest, q, columns, first); break;
    case BlitOp::kAnd: Generic<BlitOp::kAnd>(dest, q, columns, first); break;
    case BlitOp::kPaint: Generic<BlitOp::kPaint>(dest, q, columns, first); break;
    case BlitOp::kInvert: Generic<BlitOp::kInvert>(dest, q, columns, first); break;
    case BlitOp::kNotCopy: Generic<BlitOp::kNotCopy>(dest, q, columns, first); break;
  }
  return true;
}

}  // namespace ce::gdi
