// An owning wrapper for an open file, and the reads the importer makes through it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <windows.h>

#include "foundation/handles/unique_handle.h"

namespace zepskins {

using foundation::UniqueFile;

// The file's size in bytes; nothing when it cannot be asked.
std::optional<std::uint64_t> FileSize(HANDLE file);
// Reads exactly `bytes.size()` bytes from `offset`; false when the file gives fewer.
bool ReadAt(HANDLE file, std::uint64_t offset, std::span<unsigned char> bytes);
// Reads up to `bytes.size()` bytes from the current position; the count read.
std::size_t ReadSome(HANDLE file, std::span<unsigned char> bytes);

}  // namespace zepskins
