// Drawing throughput on a 480 x 640 RGB565 screen: text, and the blits against pixman doing the
// same work on the same pixels (SRC, nearest-scaled SRC, OVER).
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ce/gdi.h"
#include "testing/bench_device.h"

namespace {

// Both sides are even, so the halved sources of the scaling benchmarks cover the screen at exactly
// 2:1.
constexpr int kWidth = 480;
constexpr int kHeight = 640;

// Constructed during static initialisation, before a benchmark body can call GDI.
const ce::testing::BenchDevice g_device{"ce-bench"};

// A memory DC with a DIB section selected, filled with a fixed pattern. GDI draws through dc while
// pixman works on the same memory through Image(), which lets a pair of benchmarks start from
// identical pixels.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  int width, height, bpp;
  Canvas(int w, int h, int bits_per_pixel) : width(w), height(h), bpp(bits_per_pixel) {
    // Stands in for BITMAPINFO, whose colour table has room for one entry, where BI_BITFIELDS
    // needs three masks after the header. The negative height makes the rows top-down, the order
    // pixman expects. At 16 bits BI_RGB would mean 5-5-5, so RGB565 has to be spelled out through
    // the masks; BI_RGB at 32 bits ignores them.
    struct {
      BITMAPINFOHEADER header;
      DWORD masks[3];
    } info{{sizeof(BITMAPINFOHEADER), w, -h, 1, static_cast<WORD>(bpp), bpp == 16 ? BI_BITFIELDS : BI_RGB, 0, 0, 0, 0, 0},
           {0xF800, 0x07E0, 0x001F}};
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    auto* bytes = static_cast<std::uint8_t*>(bits);
    // The multiplier varies neighbouring bytes and i >> 7 shifts the sequence every 128 bytes:
    // byte 0 is 0, byte 128 is 3968 + 1, stored as 129. The size leaves out row padding, so a row
    // must fill whole 32-bit words, as 480 x 2 = 960 bytes does.
    for (int i = 0; i < w * h * bpp / 8; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + (i >> 7));
    if (bpp == 32) {
      // Premultiplied: every channel at most its alpha.
      auto* px = static_cast<std::uint32_t*>(bits);
      for (int i = 0; i < w * h; ++i) {
        const std::uint32_t a = (px[i] >> 24) & 0xFF;
        // Multiplication and division bind tighter than the shift, so a channel is scaled first
        // and then moved into place: 200 at alpha 128 becomes 200 * 128 / 255 = 100. Both
        // AlphaBlend with AC_SRC_ALPHA and pixman's OVER take their source in this form.
        px[i] = (a << 24) | (((px[i] >> 16) & 0xFF) * a / 255 << 16) | (((px[i] >> 8) & 0xFF) * a / 255 << 8) |
                ((px[i] & 0xFF) * a / 255);
      }
    }
  }
  ~Canvas() {
    // The bitmap is still selected, and GDI does not delete a selected bitmap, so the DC has to go
    // first.
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Wraps the existing pixels without copying or owning them. The caller unrefs the image, and
  // must not use it after the canvas is gone. The stride is in bytes and assumes unpadded rows.
  pixman_image_t* Image() const {
    const pixman_format_code_t format = bpp == 16 ? PIXMAN_r5g6b5 : PIXMAN_a8r8g8b8;
    return pixman_image_create_bits(format, width, height, static_cast<std::uint32_t*>(bits), width * bpp / 8);
  }
};

const char16_t kParagraph[] =
    u"The weather for today: light rain in the morning, clearing towards noon, with a gentle breeze "
    u"from the west. Your next appointment is the team meeting at 10:30 in the small conference room; "
    u"three tasks are due this week and two messages are waiting. Tap an item to open it, or hold it "
    u"to move it to another page of the desktop.";

HFONT MakeFont() {
  LOGFONT lf{};
  // A negative height asks for 24-pixel characters rather than a 24-pixel cell.
  lf.lfHeight = -24;
  lf.lfWeight = FW_NORMAL;
  lf.lfQuality = CLEARTYPE_QUALITY;
  const std::u16string face = u"Tahoma";
  // At most LF_FACESIZE - 1 characters are copied, so the zeroed structure keeps its terminator.
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

void BM_DrawTextParagraph(benchmark::State& state) {
  Canvas screen(kWidth, kHeight, 16);
  HFONT font = MakeFont();
  SelectObject(screen.dc, font);
  // Without this the background of the text cells would be filled too, adding fill time to the
  // text time.
  SetBkMode(screen.dc, TRANSPARENT);
  for (auto _ : state) {
    RECT r{10, 10, kWidth - 10, kHeight - 10};
    benchmark::DoNotOptimize(DrawText(screen.dc, kParagraph, -1, &r, DT_WORDBREAK));
  }
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextParagraph);

void BM_MeasureTextParagraph(benchmark::State& state) {
  // DT_CALCRECT draws nothing, so a tiny canvas is enough to supply the DC.
  Canvas screen(16, 16, 16);
  HFONT font = MakeFont();
  SelectObject(screen.dc, font);
  for (auto _ : state) {
    // Rebuilt in the loop because DT_CALCRECT writes its result back into the rectangle. The
    // width, 460, matches the drawing benchmark, so both wrap the paragraph at the same places.
    RECT r{10, 10, kWidth - 10, 0};
    benchmark::DoNotOptimize(DrawText(screen.dc, kParagraph, -1, &r, DT_WORDBREAK | DT_CALCRECT));
  }
  DeleteObject(font);
}
BENCHMARK(BM_MeasureTextParagraph);

void BM_BitBlt565(benchmark::State& state) {
  Canvas source(kWidth, kHeight, 16), dest(kWidth, kHeight, 16);
  for (auto _ : state) benchmark::DoNotOptimize(BitBlt(dest.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, SRCCOPY));
}
BENCHMARK(BM_BitBlt565);

void BM_PixmanSrc565(benchmark::State& state) {
  Canvas source(kWidth, kHeight, 16), dest(kWidth, kHeight, 16);
  // The images are created and released outside the loop, which leaves the composite call alone in
  // the timing.
  pixman_image_t* s = source.Image();
  pixman_image_t* d = dest.Image();
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanSrc565);

void BM_StretchBlt565(benchmark::State& state) {
  // Half the size both ways, so one source pixel covers 2 x 2 destination pixels.
  Canvas source(kWidth / 2, kHeight / 2, 16), dest(kWidth, kHeight, 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        StretchBlt(dest.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, kWidth / 2, kHeight / 2, SRCCOPY));
  }
}
BENCHMARK(BM_StretchBlt565);

void BM_PixmanNearestSrc565(benchmark::State& state) {
  Canvas source(kWidth / 2, kHeight / 2, 16), dest(kWidth, kHeight, 16);
  pixman_image_t* s = source.Image();
  pixman_image_t* d = dest.Image();
  pixman_transform_t t;
  // Pixman's transform maps destination to source, so doubling the size takes a factor of 0.5.
  // Pixel centres are sampled: destination columns 0 and 1 land at 0.25 and 0.75, both in source
  // column 0, and column 2 lands at 1.25, in column 1.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(s, &t);
  pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanNearestSrc565);

void BM_AlphaBlendPerPixel(benchmark::State& state) {
  Canvas source(kWidth, kHeight, 32), dest(kWidth, kHeight, 16);
  // A constant alpha of 255 leaves the blend to the per-pixel alpha, which is what OVER without a
  // mask computes.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  for (auto _ : state) {
    benchmark::DoNotOptimize(AlphaBlend(dest.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, kWidth, kHeight, blend));
  }
}
BENCHMARK(BM_AlphaBlendPerPixel);

void BM_PixmanOver(benchmark::State& state) {
  Canvas source(kWidth, kHeight, 32), dest(kWidth, kHeight, 16);
  pixman_image_t* s = source.Image();
  pixman_image_t* d = dest.Image();
  // The destination is not reset between iterations, so later passes blend over earlier results,
  // as in the AlphaBlend loop.
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanOver);

}  // namespace
