/*
 * These are the inner loops that the blits run once per row, storing to every position from 0 to n
 * - 1. A keyed pixel is left out by writing the target's own value back, so no branch surrounds
 * the store. Because the pointers are restrict, a blit within one surface must pass a copy of its
 * source row.
 */
#include "display/pixel_ops.h"

namespace ce::display {

[[gnu::target_clones("avx2", "default")]] void KeyedRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, Pixel key) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = src[i];
    dst[i] = s == key ? dst[i] : s;
  }
}

[[gnu::target_clones("avx2", "default")]] void MaskedRow(Pixel* __restrict dst, const Pixel* __restrict src, const Pixel* __restrict mask,
                      int n) {
  for (int i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i], MaskWeight(mask[i]));
}

[[gnu::target_clones("avx2", "default")]] void AlphaRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, unsigned w) {
  for (int i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i], w);
}

// The key is compared with the source pixel before blending, since a blended value no longer
// matches it.
[[gnu::target_clones("avx2", "default")]] void KeyedAlphaRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, unsigned w, Pixel key) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = src[i];
    const Pixel blended = Blend(s, dst[i], w);
    dst[i] = s == key ? dst[i] : blended;
  }
}

// The columns are not checked here, so each must already be a valid index into src.
[[gnu::target_clones("avx2", "default")]] void GatherRow(Pixel* __restrict dst, const Pixel* __restrict src,
                                                        const int* __restrict columns, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[columns[i]];
}

}  // namespace ce::display
