/*
 * Makes a resized copy of a picture, carrying over its format, resolution and colour flags. A
 * picture with alpha goes through a premultiplied buffer, is scaled, and is then turned back to
 * the straight alpha that Picture holds.
 */
#include "imaging/picture_resize.h"

#include <new>

#include "imaging/pixel_formats.h"

namespace ce::imaging {

std::optional<Picture> ResizePicture(const Picture& source, std::uint32_t width, std::uint32_t height,
                                     ScaleFilter filter) {
  Picture result;
  try {
    // An unchanged size returns a full copy, translucent flag included; it stands inside the try
    // because copying allocates too.
    if (width == source.width && height == source.height) return source;
    result.has_alpha = source.has_alpha;
    result.grey = source.grey;
    result.format = source.format;
    result.xdpi = source.xdpi;
    result.ydpi = source.ydpi;
    result.real_dpi = source.real_dpi;
    if (!AllocatePixels(result, width, height, 0)) return std::nullopt;
    std::vector<std::uint32_t> premultiplied;
    const std::uint32_t* pixels = source.pixels.data();
    if (source.has_alpha) {
      premultiplied.resize(source.pixels.size());
      for (std::size_t i = 0; i < premultiplied.size(); ++i) premultiplied[i] = Premultiply(source.pixels[i]);
      pixels = premultiplied.data();
    }
    const PixelRows from{const_cast<std::uint32_t*>(pixels), static_cast<int>(source.width),
                         static_cast<int>(source.height), static_cast<int>(source.width * 4)};
    const PixelRows to{result.pixels.data(), static_cast<int>(width), static_cast<int>(height),
                       static_cast<int>(width * 4)};
    if (!ScalePixels(from, !source.has_alpha, SIZE{static_cast<LONG>(width), static_cast<LONG>(height)}, POINT{0, 0},
                     to, filter))
      return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  // Pixels that end up fully transparent become 0 here, so any colour they had is lost.
  if (result.has_alpha)
    for (auto& p : result.pixels) p = Unpremultiply(p);
  // Filtering between opaque and transparent pixels creates partial alpha, so the source's flag
  // cannot simply be copied.
  NoteTranslucency(result);
  return result;
}

}  // namespace ce::imaging
