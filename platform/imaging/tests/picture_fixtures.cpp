/*
 * Builds encoded pictures in memory for the imaging tests and benchmarks, using libpng, libjpeg
 * and giflib, and writing BMP headers by hand. Colours come in as 32-bit values with red above
 * green above blue, rows from the top, and each encoder rearranges them for its library. Two
 * pattern generators supply pixels that are the same on each run. Inputs are expected to hold
 * width * height entries, which is not checked.
 */
#include "picture_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace ce::imaging::testing {
namespace {

Bytes WritePng(png_image& image, const void* pixels, int stride, const void* colormap) {
  png_alloc_size_t size = 0;
  // A libpng macro that takes the addresses of its arguments itself, so image and size are passed
  // without &. It only computes the size for the buffer; the second call writes the file.
  if (!png_image_write_get_memory_size(image, size, 0, pixels, stride, colormap))
    throw std::runtime_error("png size");
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, colormap))
    throw std::runtime_error("png write");
  // The write stores the number of bytes it really produced in size, so the buffer is cut to
  // match.
  out.resize(size);
  return out;
}

// The callback giflib writes through. UserData is the Bytes pointer given to EGifOpen, so that
// object must outlive the encoder. giflib takes a return value other than count as a failed write.
int WriteGifBytes(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

}  // namespace

Bytes EncodePng(int width, int height, const std::vector<std::uint32_t>& argb, bool alpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // On a little-endian machine 0xAARRGGBB lies in memory as blue, green, red, alpha, so the pixels
  // with alpha can be passed as they are.
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<std::uint8_t> rows;
  // Without alpha the pixels are packed to three bytes: 0xFF102030 becomes 0x30, 0x20, 0x10.
  if (!alpha)
    for (const std::uint32_t p : argb) rows.insert(rows.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16)});
  return alpha ? WritePng(image, argb.data(), width * 4, nullptr) : WritePng(image, rows.data(), width * 3, nullptr);
}

Bytes EncodePalettePngWithTrns(int width, int height, const std::vector<std::uint8_t>& indices,
                               const std::vector<std::uint32_t>& palette, int transparent) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  std::vector<std::uint8_t> colormap;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint32_t p = palette[i];
    // The top byte of the palette value is ignored. Only the entry numbered transparent gets alpha
    // 0, so a number outside the palette, such as -1, leaves every entry opaque.
    colormap.insert(colormap.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p),
                                     std::uint8_t(static_cast<int>(i) == transparent ? 0 : 255)});
  }
  return WritePng(image, indices.data(), width, colormap.data());
}

Bytes EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb, int quality, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates one and enlarges it as needed. It belongs to the caller,
  // and jpeg_destroy_compress does not free it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on in_color_space, so that must be set first; quality and progression then
  // adjust them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // The rows are read in place as blue, green, red and an ignored byte, so alpha is lost.
    // next_scanline advances with each written line and ends the loop. The const_cast only
    // satisfies libjpeg's type, as the input is not changed.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(argb.data() + info.next_scanline * width));
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Finishing flushes the last bytes and settles buffer and size, so the copy must come after it
  // and before the free.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes EncodeCmykJpeg(int width, int height, const std::uint8_t cmyk[4]) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  // For CMYK input libjpeg's defaults keep CMYK in the file, so all four components are stored
  // instead of being converted to YCbCr.
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Every line is the same colour, so one row is built and written height times.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  for (int x = 0; x < width; ++x) std::memcpy(row.data() + x * 4, cmyk, 4);
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes EncodeGif(int width, int height, const std::vector<std::uint8_t>& indices,
                const std::vector<std::uint32_t>& palette, std::optional<int> transparent, bool interlaced) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteGifBytes, &error);
  if (!gif) throw std::runtime_error("gif open");
  // GifMakeMapObject wants a power of two as its count, so the palette is padded with black to
  // 256; further entries are ignored.
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size() && i < 256; ++i)
    colours[i] = GifColorType{std::uint8_t(palette[i] >> 16), std::uint8_t(palette[i] >> 8), std::uint8_t(palette[i])};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // Transparency travels in an extension that only the 89a version of the format has.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  // The graphics control block applies to the image that follows, so it must be written before the
  // image descriptor.
  if (transparent) {
    GraphicsControlBlock control{};
    control.TransparentColor = *transparent;
    GifByteType block[4];
    EGifGCBToExtension(&control, block);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
  }
  EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
  std::vector<int> order;
  if (interlaced) {
    // giflib stores lines in the order it gets them, so the four interlace passes are laid out
    // here. A height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < height; y += step) order.push_back(y);
  } else {
    for (int y = 0; y < height; ++y) order.push_back(y);
  }
  for (const int y : order) EGifPutLine(gif, const_cast<GifPixelType*>(indices.data() + y * width), width);
  // Closing writes the trailer, so out is complete only after this call. giflib made its own copy
  // of the colour map, so ours is freed separately.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::vector<std::uint32_t> TestPattern(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / width);
      const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / height);
      // Blue alternates in 32-pixel squares, which adds hard edges to the smooth red and green
      // ramps. A picture no larger than 32 x 32 has blue 40 throughout.
      const std::uint32_t b = ((x / 32 + y / 32) % 2) ? 200 : 40;
      pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  return pixels;
}

std::vector<std::uint32_t> GrainyPattern(int width, int height) {
  std::vector<std::uint32_t> pixels = TestPattern(width, height);
  // The fixed seed gives the same grain on each run, so sizes and timings stay comparable.
  std::uint32_t seed = 12345;
  for (auto& p : pixels) {
    seed = seed * 1664525u + 1013904223u;
    // The grain is 0 to 15, the same for all three channels of a pixel. It comes from the high
    // bits because the lowest bits of such a generator repeat after short cycles.
    const std::uint32_t grain = (seed >> 24) & 0x0F;
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
      // Clamping keeps a bright channel from carrying into its neighbour: 250 + 10 stays at 255.
      const std::uint32_t c = std::min<std::uint32_t>(255, ((p >> shift) & 0xFF) + grain);
      out |= c << shift;
    }
    p = out;
  }
  return pixels;
}

// Low byte first, as BMP headers require. The bytes are overwritten in place, so the vector must
// already reach at + 1.
void PutU16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Lays out file header, info header, masks, palette and pixels in that order. Width and height are
// not checked against the pixels, so a test can declare a picture far larger than its data.
Bytes EncodeBmp(const BmpSpec& spec) {
  const std::size_t masks = spec.compression == 3 ? spec.masks.size() * 4 : 0;
  const std::size_t header_end = 14 + 40 + masks;
  // With two palette entries and no masks, the headers end at 54 and the pixels start at 62.
  const std::size_t offset = header_end + spec.palette.size() * 4;
  Bytes out(offset + spec.pixels.size(), 0);
  out[0] = 'B';
  out[1] = 'M';
  // A given file_size or offset changes only what the header claims; the real layout stays as
  // computed.
  PutU32(out, 2, spec.file_size.value_or(static_cast<std::uint32_t>(out.size())));
  PutU32(out, 10, spec.offset.value_or(static_cast<std::uint32_t>(offset)));
  PutU32(out, 14, 40);
  PutU32(out, 18, static_cast<std::uint32_t>(spec.width));
  // A negative height passes through the cast with its bits unchanged, as the signed header field
  // needs.
  PutU32(out, 22, static_cast<std::uint32_t>(spec.height));
  PutU16(out, 26, 1);
  PutU16(out, 28, spec.bits);
  PutU32(out, 30, spec.compression);
  PutU32(out, 46, spec.colours_used);
  // masks is 0 unless compression is 3, so masks in the spec are otherwise ignored. Writing them
  // then would overwrite the palette or pixels, for which no room was added.
  for (std::size_t i = 0; i < spec.masks.size() && masks; ++i) PutU32(out, 54 + i * 4, spec.masks[i]);
  for (std::size_t i = 0; i < spec.palette.size(); ++i) PutU32(out, header_end + i * 4, spec.palette[i]);
  std::memcpy(out.data() + offset, spec.pixels.data(), spec.pixels.size());
  return out;
}

}  // namespace ce::imaging::testing
