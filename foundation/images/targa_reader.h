// The targa reader: uncompressed and run-length encoded true-colour pictures of 24 and 32 bits.
#pragma once

#include "foundation/images/read_picture.h"

// The picture of a targa file's bytes; nothing for a refused or inconsistent file. 32-bit files
// carry alpha. Pixels that a short file lacks stay black (and transparent).
std::optional<ReadPicture> ReadTarga(std::span<const std::uint8_t> file);
