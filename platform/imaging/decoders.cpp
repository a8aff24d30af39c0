/*
 * Finds the format of an encoded picture by running the signature tests in table order, then hands
 * the same bytes to the decoder paired with the first test that matches.
 */
#include "imaging/decoders.h"

#include <array>

#include "imaging/bmp_decoder.h"
#include "imaging/gif_decoder.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/png_decoder.h"

namespace ce::imaging {
namespace {

struct Decoder {
  bool (*matches)(std::span<const std::uint8_t>);
  DecodeResult (*decode)(std::span<const std::uint8_t>);
};

constexpr std::array<Decoder, 4> kDecoders{{
    {LooksLikePng, DecodePng},
    {LooksLikeJpeg, DecodeJpeg},
    {LooksLikeGif, DecodeGif},
    {LooksLikeBmp, DecodeBmp},
}};

}  // namespace

DecodeResult DecodePicture(std::span<const std::uint8_t> data) {
  // The first match settles it: that decoder's failure is returned without trying the rest.
  for (const Decoder& decoder : kDecoders)
    if (decoder.matches(data)) return decoder.decode(data);
  return DecodeResult::Fail(DecodeError::kUnknownFormat);
}

}  // namespace ce::imaging
