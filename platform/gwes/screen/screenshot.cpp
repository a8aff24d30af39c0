/*
 * Converts RGB565 rows to 8-bit RGB one at a time and streams them through libpng into a file.
 * WriteScreenPng composes first, so that pending damage is drawn before the screen image goes to
 * WritePng. An error inside libpng jumps back into WritePng, and the file and the libpng
 * structures are released by destructors on return.
 */
#include "gwes/screen/screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "gwes/server/window_server.h"

namespace ce::gwes {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Also runs when set-up stopped halfway, so either pointer may still be null here.
  ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// RGB565 to 8-bit channels, with the low bits filled from the high ones so white stays white.
void ToRgb(const std::uint16_t* source, int width, png_byte* out) {
  for (int x = 0; x < width; ++x) {
    const std::uint16_t p = source[x];
    const int r = (p >> 11) & 0x1F;
    const int g = (p >> 5) & 0x3F;
    const int b = p & 0x1F;
    // Five-bit 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
    out[3 * x] = static_cast<png_byte>((r << 3) | (r >> 2));
    out[3 * x + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
    out[3 * x + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
  }
}

}  // namespace

bool WritePng(const Surface& surface, const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file || surface.width() <= 0 || surface.height() <= 0) return false;
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!writer.png) return false;
  writer.info = png_create_info_struct(writer.png);
  if (!writer.info) return false;
  // Allocated before setjmp, because a longjmp runs no destructors for objects made after it.
  std::vector<png_byte> row(static_cast<std::size_t>(surface.width()) * 3);
  // Control comes back here with a nonzero value when a later libpng call fails.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_init_io(writer.png, file.get());
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(surface.width()),
               static_cast<png_uint_32>(surface.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  for (int y = 0; y < surface.height(); ++y) {
    ToRgb(surface.Row(y), surface.width(), row.data());
    png_write_row(writer.png, row.data());
  }
  png_write_end(writer.png, nullptr);
  // Buffered bytes may first meet a full disk here, so the flush decides the result.
  return std::fflush(file.get()) == 0;
}

bool WriteScreenPng(const std::filesystem::path& path) {
  Server().Compose();
  return WritePng(Server().ScreenImage(), path);
}

}  // namespace ce::gwes
