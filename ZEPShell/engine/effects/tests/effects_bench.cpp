// The page transitions on a 480 x 640 screen at 192 DPI, per presented frame, against pixman doing
// a slide frame's work on the same pixels (both pages shifted into a back buffer, which is then
// copied to the screen image).
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "display/screen_sink.h"
#include "engine/effects/page_transition.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_frame.h"
#include "engine/shell/shell_context.h"
#include "testing/bench_device.h"

namespace {

// The pixman buffers pack two 16-bit pixels into each 32-bit word, so the width must stay even for
// a row to end on a word boundary.
constexpr int kWidth = 480;
constexpr int kHeight = 640;

// A namespace-scope object, so it is set up before the benchmarks run and lasts until the process
// ends.
const ce::testing::BenchDevice g_device{"zep-effects-bench"};

// Counts the frames presented on the process's own screen.
class CountingScreen final : public ce::display::ScreenSink {
 public:
  // Keeps the sink in force at construction as the one to forward to, so build it before a
  // ScopedScreenSink installs it; built later it would not reach the process's own screen
  // directly.
  CountingScreen() : inner_(ce::display::CurrentScreenSink()) {}
  SIZE Size() override { return inner_.Size(); }
  bool IsInFront(HWND window) override { return inner_.IsInFront(window); }
  bool WriteFrame(HWND window, const ce::gwes::Surface& frame, const RECT& rect) override {
    ++frames;
    return inner_.WriteFrame(window, frame, rect);
  }
  std::int64_t frames = 0;

 private:
  ce::display::ScreenSink& inner_;
};

// Fills a page with a scrambled pattern: the top 16 bits of a 32-bit product that wraps around.
// Pixel (0, 0) is 0x9E37 with seed 1 and 0x3C6E with seed 2, so the two pages differ. A page that
// cannot be created comes back null.
PixelSurfacePtr MakePage(std::uint32_t seed) {
  PixelSurfacePtr page(PixelSurfaceCreate(kWidth, kHeight));
  PixelBuffer b{};
  if (page && PixelSurfaceLockPixels(page.get(), &b)) {
    for (int y = 0; y < kHeight; ++y) {
      // The pitch counts bytes, so the row is found through a byte pointer before it is used as
      // 16-bit pixels.
      auto* row = reinterpret_cast<WORD*>(reinterpret_cast<std::uint8_t*>(b.pixels) + y * b.pitch);
      for (int x = 0; x < kWidth; ++x) row[x] = static_cast<WORD>((x * 7 + y * 13 + seed) * 2654435761u >> 16);
    }
    PixelSurfaceUnlockPixels(page.get());
  }
  return page;
}

// Runs one transition per iteration; the time is reported per presented frame.
void RunTransition(benchmark::State& state, std::int32_t id) {
  GetScreenMetrics() = ScreenMetrics{192, 192, 52};
  CountingScreen screen;
  std::int64_t frames = 0;
  {
    // The counting sink must be in place before the first transition presents anything, and the
    // display is released again before this scope restores the former sink.
    const ce::display::ScopedScreenSink sink(screen);
    const PixelSurfacePtr oldPage = MakePage(1);
    const PixelSurfacePtr newPage = MakePage(2);
    for (auto _ : state) {
      PlayPageTransition(id, oldPage.get(), newPage.get(), 52, kHeight - 52);
    }
    frames = screen.frames;
    ReleaseDisplay();
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  // The rate is frames divided by measured time, and kInvert turns it into seconds per frame: 190
  // frames in 0.95 s are reported as 0.005 s.
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The numbers are stored transition ids. One outside 0 to 8 would be timed as a slide down without
// any error, so check new entries against the id table.
void BM_SlideLeft(benchmark::State& state) { RunTransition(state, 1); }
void BM_SlideDown(benchmark::State& state) { RunTransition(state, 4); }
void BM_Crossfade(benchmark::State& state) { RunTransition(state, 5); }
void BM_Flip(benchmark::State& state) { RunTransition(state, 6); }
void BM_FlowLeft(benchmark::State& state) { RunTransition(state, 7); }
BENCHMARK(BM_SlideLeft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlideDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crossfade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowLeft)->Unit(benchmark::kMillisecond);

// One slide frame alone: lock, both pages' bands shifted, the still bands, present.
void BM_SlideFrame(benchmark::State& state) {
  GetScreenMetrics() = ScreenMetrics{192, 192, 52};
  const PixelSurfacePtr oldPage = MakePage(1);
  const PixelSurfacePtr newPage = MakePage(2);
  DisplaySurface* display = EnsureDisplay();
  if (!display) {
    state.SkipWithError("no display");
    return;
  }
  const int top = 52, bottom = kHeight - 52;
  const RECT band{0, top, kWidth, bottom};
  int v = 100;
  for (auto _ : state) {
    // The frame lasts for one loop pass; its end presents the picture, so the present is part of
    // the measured time.
    const DisplayFrame frame(*display);
    // With v = 100 the old page's columns 100 to 479 land on 0 to 379, and the new page's columns
    // 0 to 99 fill 380 to 479.
    RasterBlit(display, -v, top, oldPage.get(), &band);
    RasterBlit(display, kWidth - v, top, newPage.get(), &band);
    DrawTopBand(display, oldPage.get(), top);
    DrawBottomBand(display, oldPage.get(), bottom);
    // Runs 100, 101 and so on to 400, then from 1 again, so the offset stays between 1 and 400 and
    // both pages are visible in each frame.
    v = v % 400 + 1;
  }
  ReleaseDisplay();
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMicrosecond);

// pixman doing the same: two shifted SRC composites and the two still bands into a back buffer,
// then the back buffer copied into a screen image.
void BM_PixmanSlideFrame(benchmark::State& state) {
  const PixelSurfacePtr oldPage = MakePage(1);
  const PixelSurfacePtr newPage = MakePage(2);
  PixelBuffer oldPixels{}, newPixels{};
  // Both pages stay locked for the whole run, because the pixman images below use these pixel
  // pointers directly and do not copy the pixels.
  PixelSurfaceLockPixels(oldPage.get(), &oldPixels);
  PixelSurfaceLockPixels(newPage.get(), &newPixels);
  const int stride = kWidth * 2;
  // 480 * 640 / 2 = 153600 words hold one 16-bit picture. Using 32-bit elements also gives pixman
  // the word alignment it requires.
  std::vector<std::uint32_t> back(kWidth * kHeight / 2), shown(kWidth * kHeight / 2);
  auto image = [](void* bits, int pitch) {
    return pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, static_cast<std::uint32_t*>(bits), pitch);
  };
  pixman_image_t* from = image(oldPixels.pixels, oldPixels.pitch);
  pixman_image_t* to = image(newPixels.pixels, newPixels.pitch);
  pixman_image_t* backImage = image(back.data(), stride);
  pixman_image_t* screenImage = image(shown.data(), stride);
  const int top = 52, bottom = kHeight - 52;
  int v = 100;
  for (auto _ : state) {
    // The source starts at column v and the width shrinks to kWidth - v, so the clipping is done
    // by hand here: v = 100 copies 380 columns to the left edge, and the next call puts 100
    // columns beside them.
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, backImage, v, top, 0, 0, 0, top, kWidth - v, bottom - top);
    pixman_image_composite32(PIXMAN_OP_SRC, to, nullptr, backImage, 0, top, 0, 0, kWidth - v, top, v, bottom - top);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, backImage, 0, 0, 0, 0, 0, 0, kWidth, top);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, backImage, 0, bottom, 0, 0, 0, bottom, kWidth,
                             kHeight - bottom);
    pixman_image_composite32(PIXMAN_OP_SRC, backImage, nullptr, screenImage, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    // Makes the compiler treat the pixels as read from outside, so the writes cannot be dropped as
    // unused.
    benchmark::ClobberMemory();
    // The same offsets in the same order as BM_SlideFrame, which keeps the two timings comparable.
    v = v % 400 + 1;
  }
  // The images go before the pages are unlocked, since they still point at the pages' pixels.
  for (pixman_image_t* i : {from, to, backImage, screenImage}) pixman_image_unref(i);
  PixelSurfaceUnlockPixels(oldPage.get());
  PixelSurfaceUnlockPixels(newPage.get());
}
BENCHMARK(BM_PixmanSlideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
