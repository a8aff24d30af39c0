// The icon reader: chooses one entry of an icon file by width and colour depth and reads its
// 32-bit pixels with their alpha. Entries of fewer bits give a fully transparent picture.
#pragma once

#include "foundation/images/read_picture.h"

// The picture of the entry chosen for `wantedWidth` pixels; nothing when the file is refused or
// the chosen entry's data does not fit the file.
std::optional<ReadPicture> ReadIcon(std::span<const std::uint8_t> file, int wantedWidth);
