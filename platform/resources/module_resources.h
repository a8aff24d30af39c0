// The resources embedded in a module (morvix_resources puts them under the symbol
// ce_module_resources: four bytes of length, then the .res) and in a module file on disk (the
// same bytes in the ELF section ".ce_resources").
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "resources/resource_file.h"

namespace ce::resources {

// The parsed resources of a loaded module; null when the module has none (or the handle names no
// module). NULL is the program. The result lives as long as the process.
const ResourceFile* ModuleResources(HMODULE module);

// The entry's bytes, or an empty span; sets ERROR_RESOURCE_*_NOT_FOUND as FindResource does.
std::span<const std::uint8_t> FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type);

// A module file's resources read from disk, owning its bytes.
struct FileResources {
  std::vector<std::uint8_t> bytes;
  ResourceFile file;
};
std::unique_ptr<FileResources> ReadFileResources(const std::filesystem::path& host_path);

// The .res inside the length-prefixed block; empty when the length does not fit.
std::span<const std::uint8_t> UnwrapBlock(std::span<const std::uint8_t> block);

}  // namespace ce::resources
