// A whole file read into memory through the device's file API, refused above a size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <windows.h>

std::optional<std::vector<std::uint8_t>> ReadFileBytes(LPCWSTR path, std::size_t maxBytes);
