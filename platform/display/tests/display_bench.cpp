// The display kit's blits on a 480 x 640 RGB565 screen against pixman doing the same work on the
// same pixels: keyed blit / SRC copy, masked blit / OVER with an a8 mask, constant alpha / OVER
// with a solid mask, stretch / nearest-scaled SRC, rotation / bilinear-transformed OVER; and a
// slide frame of a page transition (two full-screen pages shifted into the back buffer).
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ce/display_kit.h"
#include "testing/bench_device.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;

// Constructed during static initialisation, ahead of the benchmark registrations further down, and
// destroyed after main returns, so it outlives each run.
const ce::testing::BenchDevice g_device{"ce-bench"};

// A kit surface filled with a pattern (and the key colour here and there), with a pixman image
// over the same pixels.
struct Picture {
  PixelSurfacePtr surface;
  // Filled in by the lock in the constructor and still read after the unlock, by the pixman image
  // and by AlphaMask, so the surface has to keep its pixels at the same address for the picture's
  // lifetime.
  PixelBuffer pixels{};
  pixman_image_t* image = nullptr;

  Picture(int width, int height, std::uint32_t seed, bool grey = false) : surface(PixelSurfaceCreate(width, height)) {
    PixelSurfaceLockPixels(surface.get(), &pixels);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<WORD*>(reinterpret_cast<std::uint8_t*>(pixels.pixels) + y * pixels.pitch);
      for (int x = 0; x < width; ++x) {
        // The product wraps at 32 bits and the shift keeps its upper half, so v is at most 65535.
        // For x = 0, y = 0 and seed 1 the product is 0x9E3779B1 and v is 0x9E37. The same seed and
        // size give the same pixels again, which lets the kit and pixman runs work on equal input.
        const std::uint32_t v = (x * 7 + y * 13 + seed) * 2654435761u >> 16;
        // A grey picture takes its level from the low byte of v, so 0x9E37 gives level 0x37 = 55.
        // Otherwise multiples of 5 become the key colour, about one pixel in five; 0x9E37 is
        // 40503, which leaves 3, so it is stored as it is.
        row[x] = grey ? RasterGreyOfLevel(static_cast<int>(v & 0xFF)) : ((v % 5 == 0) ? PIXEL_COLOUR_KEY : WORD(v));
      }
    }
    PixelSurfaceUnlockPixels(surface.get());
    // pixman takes the row stride in bytes, as the kit's pitch is, and uses the given memory
    // without owning it.
    image = pixman_image_create_bits(PIXMAN_r5g6b5, width, height, reinterpret_cast<std::uint32_t*>(pixels.pixels),
                                     pixels.pitch);
  }
  // The body runs before the members are destroyed, so the pixman image lets go of the pixels
  // while the surface still holds them.
  ~Picture() { pixman_image_unref(image); }
};

// An a8 mask holding the same levels as a grey RGB565 mask.
struct AlphaMask {
  std::uint8_t* bits;
  pixman_image_t* image;
  AlphaMask(const Picture& grey, int width, int height) {
    // pixman wants rows that start on 32-bit boundaries, so the byte width is rounded up to a
    // multiple of 4: 3 becomes 4, while 480 and 256 stay as they are.
    const int stride = (width + 3) & ~3;
    bits = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(stride) * height, 1));
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const WORD*>(reinterpret_cast<const std::uint8_t*>(grey.pixels.pixels) +
                                                      y * grey.pixels.pitch);
      // The level is read from the six green bits, the widest field of RGB565, and scaled to eight
      // bits. Green 32 gives 128 and full green 63 gives 252, so the highest mask value falls just
      // short of 255.
      for (int x = 0; x < width; ++x) bits[y * stride + x] = static_cast<std::uint8_t>((row[x] >> 5 & 63) << 2);
    }
    image = pixman_image_create_bits(PIXMAN_a8, width, height, reinterpret_cast<std::uint32_t*>(bits), stride);
  }
  // pixman does not free bits that it was handed, so they are freed here, after the image that
  // refers to them is gone.
  ~AlphaMask() {
    pixman_image_unref(image);
    std::free(bits);
  }
};

// Call this after the timing loop, when the iteration count is final. Two runs can be compared by
// item rate only if they pass the same pixel count.
void SetPixels(benchmark::State& state, std::int64_t per_iteration) {
  state.SetItemsProcessed(state.iterations() * per_iteration);
}

// Keyed blit against a plain SRC copy.
void BM_KitKeyedBlit(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  // The key is set once, outside the timed loop. Without this line the run would do the same work
  // as the plain blit below.
  PixelSurfaceSetColourKey(src.surface.get(), PIXEL_COLOUR_KEY);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  for (auto _ : state) {
    RasterBlit(&ctx, 0, 0, src.surface.get(), nullptr);
    // Makes the compiler assume that all memory is read and written here, so the blit's stores
    // must really be made in each iteration.
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_KitKeyedBlit);

// The source has the same pixels as in the keyed run, but no key is set, so its key-coloured
// pixels are copied like the others.
void BM_KitPlainBlit(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  for (auto _ : state) {
    RasterBlit(&ctx, 0, 0, src.surface.get(), nullptr);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_KitPlainBlit);

void BM_PixmanSrc565(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  for (auto _ : state) {
    // The zeros are the origins of source, mask and destination, in that order; the null mask
    // leaves SRC a plain copy.
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_PixmanSrc565);

// Masked blit against OVER through an a8 mask.
void BM_KitMaskedBlit(benchmark::State& state) {
  // Seed 3 with grey set must match the grey picture in the pixman run below, or the two would
  // blend different levels.
  Picture src(kWidth, kHeight, 1), mask(kWidth, kHeight, 3, true), dst(kWidth, kHeight, 2);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  for (auto _ : state) {
    RasterBlitMasked(&ctx, 0, 0, src.surface.get(), mask.surface.get(), nullptr);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_KitMaskedBlit);

void BM_PixmanOverA8Mask(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), grey(kWidth, kHeight, 3, true), dst(kWidth, kHeight, 2);
  AlphaMask mask(grey, kWidth, kHeight);
  for (auto _ : state) {
    // The RGB565 source has no alpha channel and counts as opaque, so the a8 mask alone decides
    // how much of it covers the destination.
    pixman_image_composite32(PIXMAN_OP_OVER, src.image, mask.image, dst.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_PixmanOverA8Mask);

// Constant alpha against OVER through a solid mask.
void BM_KitAlphaBlit(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  for (auto _ : state) {
    // Level 128 of 255 is about one half, the counterpart of alpha 0x8000 of 0xFFFF in the pixman
    // run.
    RasterBlitAlpha(&ctx, 0, 0, src.surface.get(), nullptr, RasterGreyOfLevel(128));
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_KitAlphaBlit);

void BM_PixmanOverSolidMask(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  // Only the alpha channel matters when the fill is used as a mask, so the colour channels can
  // stay zero.
  const pixman_color_t half{0, 0, 0, 0x8000};
  pixman_image_t* solid = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src.image, solid, dst.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(solid);
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_PixmanOverSolidMask);

// A half-size picture stretched to the whole screen: plain (pixman underneath) and keyed (own
// loop) against nearest-scaled SRC.
void KitStretch(benchmark::State& state, bool keyed) {
  // The source is 240 x 320, so each source pixel covers 2 x 2 screen pixels.
  Picture src(kWidth / 2, kHeight / 2, 1), dst(kWidth, kHeight, 2);
  if (keyed) PixelSurfaceSetColourKey(src.surface.get(), PIXEL_COLOUR_KEY);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  const RECT whole{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    RasterBlitStretched(&ctx, &whole, src.surface.get(), nullptr);
    benchmark::ClobberMemory();
  }
  // Counts destination pixels, 480 x 640 = 307200, not the quarter as many that are in the source.
  SetPixels(state, kWidth * kHeight);
}
void BM_KitStretchedBlit(benchmark::State& state) { KitStretch(state, false); }
void BM_KitStretchedKeyedBlit(benchmark::State& state) { KitStretch(state, true); }
BENCHMARK(BM_KitStretchedBlit);
BENCHMARK(BM_KitStretchedKeyedBlit);

void BM_PixmanNearestScaledSrc(benchmark::State& state) {
  Picture src(kWidth / 2, kHeight / 2, 1), dst(kWidth, kHeight, 2);
  pixman_transform_t half;
  // A pixman transform maps destination to source, so doubling the size takes a scale of 0.5: the
  // centre of screen column 479, at 479.5, lands at 239.75, in the last source column, 239.
  pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(src.image, &half);
  pixman_image_set_filter(src.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_PixmanNearestScaledSrc);

// The flip's squeeze: the whole page narrowed to 300 columns.
constexpr int kSqueezed = 300;

void BM_KitSqueezedBlit(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  const RECT narrow{0, 0, kSqueezed, kHeight};
  for (auto _ : state) {
    RasterBlitStretched(&ctx, &narrow, src.surface.get(), nullptr);
    benchmark::ClobberMemory();
  }
  // Only the 300 x 640 = 192000 pixels written are counted, as in the pixman run below.
  SetPixels(state, kSqueezed * kHeight);
}
BENCHMARK(BM_KitSqueezedBlit);

void BM_PixmanNearestSqueezedSrc(benchmark::State& state) {
  Picture src(kWidth, kHeight, 1), dst(kWidth, kHeight, 2);
  pixman_transform_t widen;
  // Mapping destination to source, narrowing needs a factor above 1: 480 / 300 = 1.6. The centre
  // of column 299, at 299.5, lands at 479.2, in the last source column. Rows keep the factor 1.
  pixman_transform_init_scale(&widen, pixman_double_to_fixed(static_cast<double>(kWidth) / kSqueezed),
                              pixman_fixed_1);
  pixman_image_set_transform(src.image, &widen);
  pixman_image_set_filter(src.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kSqueezed, kHeight);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kSqueezed * kHeight);
}
BENCHMARK(BM_PixmanNearestSqueezedSrc);

// A 256 x 256 picture turned by 30 degrees into the middle of the screen.
constexpr int kTurned = 256;
constexpr double kAngle = 30.0 * 3.14159265358979323846 / 180.0;

void KitRotate(benchmark::State& state, bool masked) {
  // The mask is built for both variants, but only the masked one passes it on. The colour key is
  // set in both.
  Picture src(kTurned, kTurned, 1), mask(kTurned, kTurned, 3, true), dst(kWidth, kHeight, 2);
  PixelSurfaceSetColourKey(src.surface.get(), PIXEL_COLOUR_KEY);
  RasterContext ctx{};
  RasterInit(&ctx, dst.surface.get());
  for (auto _ : state) {
    RasterBlitRotated(&ctx, kWidth / 2, kHeight / 2, static_cast<float>(kAngle), src.surface.get(),
                      masked ? mask.surface.get() : nullptr);
    benchmark::ClobberMemory();
  }
  // Counts the picture's own 256 x 256 pixels, not the larger screen area its turned outline
  // spans. The pixman run counts the same way, so the rates compare.
  SetPixels(state, kTurned * kTurned);
}
void BM_KitRotatedKeyedBlit(benchmark::State& state) { KitRotate(state, false); }
void BM_KitRotatedMaskedBlit(benchmark::State& state) { KitRotate(state, true); }
BENCHMARK(BM_KitRotatedKeyedBlit);
BENCHMARK(BM_KitRotatedMaskedBlit);

void BM_PixmanBilinearRotatedOver(benchmark::State& state) {
  Picture src(kTurned, kTurned, 1), grey(kTurned, kTurned, 3, true), dst(kWidth, kHeight, 2);
  AlphaMask mask(grey, kTurned, kTurned);
  // Destination to source: about the picture's centre, placed at the screen's centre.
  pixman_transform_t t;
  // Each step is applied after the ones before it, so the order matters: move the screen's centre
  // to the origin, turn, then move the origin to the picture's centre. Screen point (240, 320)
  // goes to (0, 0), stays there in the turn, and ends at (128, 128).
  pixman_transform_init_identity(&t);
  pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(-kWidth / 2), pixman_int_to_fixed(-kHeight / 2));
  pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(kAngle)), pixman_double_to_fixed(std::sin(kAngle)));
  pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(kTurned / 2), pixman_int_to_fixed(kTurned / 2));
  // Source and mask need the same transform, or the mask's levels would fall on the wrong source
  // pixels.
  for (pixman_image_t* image : {src.image, mask.image}) {
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  // A square of side s turned by the angle spans s * (cos + sin) each way: 256 * 1.366 is about
  // 349.7, cut to 349, and the 2 makes up for the cut and leaves a margin, giving 351. The
  // square's corner is then at x = 240 - 175 = 65 and y = 320 - 175 = 145.
  const int extent = static_cast<int>(kTurned * (std::cos(kAngle) + std::sin(kAngle))) + 2;
  const int x = kWidth / 2 - extent / 2, y = kHeight / 2 - extent / 2;
  for (auto _ : state) {
    // The same x and y serve as source and mask origin because the transform expects screen
    // coordinates. Parts of the square outside the turned picture sample as transparent, and OVER
    // leaves the screen unchanged there.
    pixman_image_composite32(PIXMAN_OP_OVER, src.image, mask.image, dst.image, x, y, x, y, x, y, extent, extent);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kTurned * kTurned);
}
BENCHMARK(BM_PixmanBilinearRotatedOver);

// One frame of a horizontal slide: the old page and the new page shifted into the back buffer.
void BM_SlideFrame(benchmark::State& state) {
  Picture old_page(kWidth, kHeight, 1), new_page(kWidth, kHeight, 2), back(kWidth, kHeight, 3);
  RasterContext ctx{};
  RasterInit(&ctx, back.surface.get());
  // The shift grows by about a fifth per frame: 2, 3, 4, 5, 7, 9, 11, 14. The added 1 keeps it
  // moving, since 2 * 6 / 5 is 2 again in whole numbers. It restarts before reaching the page
  // width, so both pages are partly visible in each frame.
  int v = 2;
  for (auto _ : state) {
    RasterBlit(&ctx, -v, 0, old_page.surface.get(), nullptr);
    // The new page starts where the old one ends. At v = 2 the old page fills columns 0 to 477 and
    // the new one 478 and 479, so one full screen of pixels is written per frame whatever the
    // shift.
    RasterBlit(&ctx, kWidth - v, 0, new_page.surface.get(), nullptr);
    benchmark::ClobberMemory();
    v = v * 6 / 5 + 1;
    if (v >= kWidth) v = 2;
  }
  SetPixels(state, kWidth * kHeight);
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn into the full-screen display and presented into the screen image.
void BM_SlideFramePresented(benchmark::State& state) {
  Picture old_page(kWidth, kHeight, 1), new_page(kWidth, kHeight, 2);
  // The zero width and height are replaced by the screen's size in DisplayCreate; the shift, its
  // wrap and the item count below use the values written back.
  DisplayParams params{0, 0, DISPLAY_ORIENTATION_0, DISPLAY_SWAP_DISCARD};
  DisplayDevicePtr display(DisplayCreate(nullptr, &params));
  if (!display) {
    state.SkipWithError("no display");
    return;
  }
  // Starts without pixels and is pointed at the display's back buffer anew in each frame.
  PixelSurfacePtr back(PixelSurfaceWrap(nullptr));
  RasterContext ctx{};
  int v = 2;
  for (auto _ : state) {
    // Presenting gives the back buffer up, so each frame has to acquire it again before drawing.
    DisplayAcquireBackBuffer(display.get());
    PixelSurfaceSetBuffer(back.get(), DisplayGetBackBuffer(display.get()));
    RasterInit(&ctx, back.get());
    RasterBlit(&ctx, -v, 0, old_page.surface.get(), nullptr);
    RasterBlit(&ctx, params.width - v, 0, new_page.surface.get(), nullptr);
    DisplayPresent(display.get());
    // The buffer was released by the present, so the wrapper must not go on pointing at it.
    PixelSurfaceSetBuffer(back.get(), nullptr);
    v = v * 6 / 5 + 1;
    if (v >= params.width) v = 2;
  }
  // Widened before multiplying, so that the product is formed in 64 bits.
  SetPixels(state, static_cast<std::int64_t>(params.width) * params.height);
}
BENCHMARK(BM_SlideFramePresented)->Unit(benchmark::kMicrosecond);

}  // namespace
