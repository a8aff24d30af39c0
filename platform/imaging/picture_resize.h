// A picture at another size: alpha is scaled premultiplied, so transparent pixels lend no colour
// to their neighbours.
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/picture.h"
#include "imaging/pixel_scaler.h"

namespace ce::imaging {

// Nothing when the size passes the limits or memory runs out.
std::optional<Picture> ResizePicture(const Picture& source, std::uint32_t width, std::uint32_t height,
                                     ScaleFilter filter);

}  // namespace ce::imaging
