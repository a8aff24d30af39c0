// Screenshots: the composed screen image written as a PNG file (24-bit RGB).
#pragma once

#include <filesystem>

#include "gwes/screen/surface.h"

namespace ce::gwes {

// Writes the surface's pixels; false when the file cannot be written.
bool WritePng(const Surface& surface, const std::filesystem::path& path);
// Composes the screen and writes it.
bool WriteScreenPng(const std::filesystem::path& path);

}  // namespace ce::gwes
