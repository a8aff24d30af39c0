/*
 * Gives a picture its pixel buffer and works out whether its pixels hold partial alpha. That
 * answer comes from scanning the pixels, so it has to be computed again after they change.
 */
#include "imaging/picture.h"

#include <algorithm>
#include <new>

#include "imaging/image_limits.h"

namespace ce::imaging {

bool AllocatePixels(Picture& picture, std::uint32_t width, std::uint32_t height, std::uint32_t fill) {
  if (!DimensionsAllowed(width, height)) return false;
  try {
    picture.pixels.assign(std::size_t{width} * height, fill);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The size is recorded only after the buffer has been filled, so on failure width and height
  // keep their earlier values.
  picture.width = width;
  picture.height = height;
  return true;
}

void NoteTranslucency(Picture& picture) {
  picture.translucent = picture.has_alpha && std::any_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) {
                          const std::uint32_t a = p >> 24;
                          return a != 0 && a != 255;
                        });
}

}  // namespace ce::imaging
