// One named section of a 64-bit little-endian ELF file, read with every offset checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ce::resources {

// False when the file cannot be read, is no such ELF file, or has no section of that name.
bool ReadElfSection(const std::filesystem::path& path, const char* name, std::vector<std::uint8_t>& out);

}  // namespace ce::resources
