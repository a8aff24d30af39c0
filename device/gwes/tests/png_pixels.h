// Reading back a screenshot: the pixels of a PNG file as 0xRRGGBB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ce::gwes::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Picture> ReadPng(const std::filesystem::path& path);

}  // namespace ce::gwes::testing
