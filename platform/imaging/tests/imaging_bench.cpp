// Decoding a screen-sized picture (480 x 640, with grain so that it compresses like a photograph)
// of each format, and drawing it into a DC.
#include <benchmark/benchmark.h>

#include "ce/gdi.h"
#include "imaging/bitmap_image.h"
#include "imaging/decoders.h"
#include "picture_fixtures.h"

namespace ce::imaging {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;

// The static local encodes the picture on the first call and keeps it, so later benchmarks reuse
// the same bytes. That first call happens while the arguments of Decode or Draw are evaluated,
// before any timed loop.
const testing::Bytes& Png() {
  static const testing::Bytes png = testing::EncodePng(kWidth, kHeight, testing::GrainyPattern(kWidth, kHeight), false);
  return png;
}

const testing::Bytes& PngWithAlpha() {
  static const testing::Bytes png = [] {
    auto pixels = testing::GrainyPattern(kWidth, kHeight);
    // Alpha follows the pixel index modulo 256, so it ramps through every value and starts again:
    // pixel 128 gets 0x80, pixel 255 gets 0xFF and pixel 256 gets 0.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (pixels[i] & 0xFFFFFF) | ((i % 256) << 24);
    return testing::EncodePng(kWidth, kHeight, pixels, true);
  }();
  return png;
}

const testing::Bytes& Jpeg() {
  static const testing::Bytes jpeg = testing::EncodeJpeg(kWidth, kHeight, testing::GrainyPattern(kWidth, kHeight), 85);
  return jpeg;
}

// The result is destroyed at the end of each pass, so freeing the decoded pixels is part of the
// measured time. The counter reports the encoded size, not a rate.
void Decode(benchmark::State& state, const testing::Bytes& bytes) {
  for (auto _ : state) {
    DecodeResult result = DecodePicture(bytes);
    benchmark::DoNotOptimize(result.picture);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_DecodePng(benchmark::State& state) { Decode(state, Png()); }
void BM_DecodePngWithAlpha(benchmark::State& state) { Decode(state, PngWithAlpha()); }
void BM_DecodeJpeg(benchmark::State& state) { Decode(state, Jpeg()); }
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngWithAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

// Draws the picture into a 480 x 640 32-bit DIB: at its size (range 1) or scaled to half.
void Draw(benchmark::State& state, const testing::Bytes& bytes) {
  // Decoding and setting up the DC stay outside the loop, so only Draw is timed.
  DecodeResult result = DecodePicture(bytes);
  // Of the two pictures drawn here, only the opaque one equals Png() and gets the format without
  // alpha.
  BitmapImage* image = BitmapImage::Create(std::move(*result.picture),
                                           bytes == Png() ? PixelFormat24bppRGB : PixelFormat32bppARGB);
  BITMAPINFO info{};
  // The negative height makes the section top-down.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, target);
  const int divisor = static_cast<int>(state.range(0));
  // With divisor 2 the target is 240 x 320, so the whole picture is scaled down.
  const RECT rect{0, 0, kWidth / divisor, kHeight / divisor};
  for (auto _ : state) benchmark::DoNotOptimize(image->Draw(dc, &rect, nullptr));
  // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
  // into a DC.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  image->Release();
}

void BM_DrawOpaque(benchmark::State& state) { Draw(state, Png()); }
void BM_DrawWithAlpha(benchmark::State& state) { Draw(state, PngWithAlpha()); }
BENCHMARK(BM_DrawOpaque)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWithAlpha)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ce::imaging
