// Blits at one scale: plain and colour-keyed copies, masked blends and constant-alpha blends.
#include <cstring>
#include <vector>

#include "ce/display_kit.h"
#include "display/blit_geometry.h"
#include "display/pixel_ops.h"
#include "display/pixel_surface.h"

namespace {

using ce::display::BlitSpan;
using ce::display::Pixel;

// A source row that is also the target's is copied aside first, so that a blit within one surface
// reads the original pixels. The buffer grows to the widest row once and is then reused.
const Pixel* Aside(const Pixel* row, int n, int slot) {
  thread_local std::vector<Pixel> scratch[2];
  auto& buffer = scratch[slot];
  if (buffer.size() < static_cast<std::size_t>(n)) buffer.resize(n);
  std::memcpy(buffer.data(), row, static_cast<std::size_t>(n) * sizeof(Pixel));
  return buffer.data();
}

// Calls row(dst, src, mask, n) for every row of the span; mask is null without a mask surface.
// Within one surface rows are walked away from the direction of the move.
template <typename RowFn>
void ForEachRow(PixelSurface& target, const PixelSurface& source, const PixelSurface* mask, const BlitSpan& s,
                RowFn&& row) {
  const bool same_source = &target == &source;
  const bool same_mask = mask == &target;
  const bool bottom_up = (same_source || same_mask) && s.dst_y > s.src_y;
  for (int i = 0; i < s.height; ++i) {
    const int r = bottom_up ? s.height - 1 - i : i;
    Pixel* dst = target.Row(s.dst_y + r) + s.dst_x;
    const Pixel* src = source.Row(s.src_y + r) + s.src_x;
    const Pixel* m = mask != nullptr ? mask->Row(s.src_y + r) + s.src_x : nullptr;
    if (same_source) src = Aside(src, s.width, 0);
    if (same_mask) m = Aside(m, s.width, 1);
    row(dst, src, m, s.width);
  }
}

void Copy(PixelSurface& target, PixelSurface& source, const BlitSpan& s) {
  if (&target != &source) {
    std::uint32_t* src_bits = source.PixmanBits();
    std::uint32_t* dst_bits = target.PixmanBits();
    if (src_bits != nullptr && dst_bits != nullptr &&
        pixman_blt(src_bits, dst_bits, source.pitch() / 4, target.pitch() / 4, 16, 16, s.src_x, s.src_y, s.dst_x,
                   s.dst_y, s.width, s.height)) {
      return;
    }
  }
  const bool bottom_up = &target == &source && s.dst_y > s.src_y;
  for (int i = 0; i < s.height; ++i) {
    const int r = bottom_up ? s.height - 1 - i : i;
    std::memmove(target.Row(s.dst_y + r) + s.dst_x, source.Row(s.src_y + r) + s.src_x,
                 static_cast<std::size_t>(s.width) * sizeof(Pixel));
  }
}

struct Prepared {
  PixelSurface* target;
  BlitSpan span;
};

std::optional<Prepared> Prepare(RasterContext* context, int x, int y, PixelSurface* source, const PixelSurface* mask,
                                const RECT* source_rect) {
  if (context == nullptr || source == nullptr || !source->HasPixels()) return std::nullopt;
  if (mask != nullptr && !mask->HasPixels()) return std::nullopt;
  const auto clip = ce::display::TargetClip(*context);
  if (!clip) return std::nullopt;
  RECT bounds = source->Bounds();
  if (mask != nullptr) {
    const auto both = ce::display::Intersect(bounds, mask->Bounds());
    if (!both) return std::nullopt;
    bounds = *both;
  }
  const auto span = ce::display::ClipBlit(*clip, x, y, bounds, source_rect);
  if (!span) return std::nullopt;
  return Prepared{context->target, *span};
}

}  // namespace

extern "C" {

void RasterBlit(RasterContext* context, int x, int y, PixelSurface* source, const RECT* source_rect) {
  const auto p = Prepare(context, x, y, source, nullptr, source_rect);
  if (!p) return;
  const auto key = source->colour_key();
  if (!key) {
    Copy(*p->target, *source, p->span);
    return;
  }
  ForEachRow(*p->target, *source, nullptr, p->span,
             [k = *key](Pixel* dst, const Pixel* src, const Pixel*, int n) { ce::display::KeyedRow(dst, src, n, k); });
}

void RasterBlitMasked(RasterContext* context, int x, int y, PixelSurface* source, PixelSurface* mask,
                      const RECT* source_rect) {
  if (mask == nullptr) return;
  const auto p = Prepare(context, x, y, source, mask, source_rect);
  if (!p) return;
  ForEachRow(*p->target, *source, mask, p->span,
             [](Pixel* dst, const Pixel* src, const Pixel* m, int n) { ce::display::MaskedRow(dst, src, m, n); });
}

// The source's colour key is honoured here too: a keyed picture faded in shows no magenta.
void RasterBlitAlpha(RasterContext* context, int x, int y, PixelSurface* source, const RECT* source_rect,
                     WORD grey) {
  const unsigned w = ce::display::AlphaWeightOfGrey(grey);
  if (w == 0) return;
  const auto p = Prepare(context, x, y, source, nullptr, source_rect);
  if (!p) return;
  if (const auto key = source->colour_key()) {
    ForEachRow(*p->target, *source, nullptr, p->span, [w, k = *key](Pixel* dst, const Pixel* src, const Pixel*, int n) {
      ce::display::KeyedAlphaRow(dst, src, n, w, k);
    });
  } else {
    ForEachRow(*p->target, *source, nullptr, p->span,
               [w](Pixel* dst, const Pixel* src, const Pixel*, int n) { ce::display::AlphaRow(dst, src, n, w); });
  }
}

}  // extern "C"
