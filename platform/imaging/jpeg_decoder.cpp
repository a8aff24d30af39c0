// libjpeg reports fatal errors through error_exit, which must not return: it longjmps back to
// RunDecoder's setjmp. Between that setjmp and any longjmp only C frames and trivially destructible
// locals live; what owns memory (the picture, the libjpeg state) belongs to DecodeJpeg's frame, so
// the jump skips no destructor. A file that ends early is an error here, not a grey bottom.
#include "imaging/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jerror.h>
#include <jpeglib.h>

#include "ce/imaging.h"
#include "imaging/image_limits.h"

namespace ce::imaging {
namespace {

// Progressive files may hold any number of scans; a hostile one spins the decoder with thousands.
constexpr int kMaxScans = 256;
constexpr int kRowsPerRead = 16;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// The decompressor's state, destroyed on every path out (jpeg_destroy of a zeroed state is a no-op).
struct Decompressor {
  Decompressor() = default;
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
};

[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings are ignored (many cameras write slightly damaged files), except running out of data.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
}

void OnProgress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) OnError(info);
}

// Adobe writes CMYK inverted, so each byte is already 255 minus the ink.
void CmykRowToArgb(const JSAMPLE* cmyk, std::uint32_t* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x, cmyk += 4) {
    const std::uint32_t k = cmyk[3];
    out[x] = Argb(255, cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
  }
}

void ReadDensity(const jpeg_decompress_struct& info, Picture& picture) {
  if ((info.density_unit != 1 && info.density_unit != 2) || info.X_density == 0 || info.Y_density == 0) return;
  const double per_inch = info.density_unit == 2 ? 2.54 : 1.0;
  picture.xdpi = info.X_density * per_inch;
  picture.ydpi = info.Y_density * per_inch;
  picture.real_dpi = true;
}

// Nothing when the picture is complete.
std::optional<DecodeError> RunDecoder(Decompressor& d, std::span<const std::uint8_t> data, Picture& picture) {
  jpeg_decompress_struct& info = d.info;
  if (setjmp(d.errors.jump)) return DecodeError::kMalformed;
  info.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = OnError;
  d.errors.base.emit_message = OnMessage;
  jpeg_create_decompress(&info);
  d.progress.progress_monitor = OnProgress;
  info.progress = &d.progress;
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0) return DecodeError::kMalformed;
  if (!DimensionsAllowed(info.image_width, info.image_height)) return DecodeError::kTooLarge;

  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // BGRA bytes are 0xAARRGGBB words on this little-endian host.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  picture.grey = info.jpeg_color_space == JCS_GRAYSCALE;
  ReadDensity(info, picture);
  if (!AllocatePixels(picture, info.image_width, info.image_height, 0)) return DecodeError::kOutOfMemory;

  jpeg_start_decompress(&info);
  if (info.output_width != picture.width || info.output_height != picture.height) return DecodeError::kMalformed;
  JSAMPARRAY cmyk_row =
      cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1)
           : nullptr;
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    if (cmyk) {
      if (jpeg_read_scanlines(&info, cmyk_row, 1) != 1) return DecodeError::kMalformed;
      CmykRowToArgb(cmyk_row[0], picture.Row(y).data(), picture.width);
      continue;
    }
    JSAMPROW rows[kRowsPerRead];
    const JDIMENSION count = std::min<JDIMENSION>(kRowsPerRead, info.output_height - y);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = reinterpret_cast<JSAMPROW>(picture.Row(y + i).data());
    if (jpeg_read_scanlines(&info, rows, count) == 0) return DecodeError::kMalformed;
  }
  jpeg_finish_decompress(&info);
  return std::nullopt;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

DecodeResult DecodeJpeg(std::span<const std::uint8_t> data) {
  Decompressor decompressor;
  Picture picture;
  picture.format = ImageFormatJPEG;
  if (const auto error = RunDecoder(decompressor, data, picture)) return DecodeResult::Fail(*error);
  return DecodeResult::Success(std::move(picture));
}

}  // namespace ce::imaging
