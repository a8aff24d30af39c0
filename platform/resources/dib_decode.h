// A packed DIB as resources store it (header, colour table, bottom-up rows) turned into a 32-bit
// DIB section; 1, 4, 8, 16 (5-5-5), 24 and 32 bits per pixel, every size checked.
#pragma once

#include <cstdint>
#include <span>

#include "ce/gdi.h"

namespace ce::resources {

// height_divisor is 2 for an icon's image, whose header counts the mask's rows too. With mask, an
// icon's AND mask (1 bit per pixel, after the colour rows) becomes a 1-bit bitmap.
HBITMAP DecodePackedDib(std::span<const std::uint8_t> dib, int height_divisor = 1, HBITMAP* mask = nullptr);

}  // namespace ce::resources
