// The version resource's tree: each node is its length, value length, type (0 binary, 1 text), a
// key, then on 4-byte boundaries its value and its children.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ce::resources {

struct VersionValue {
  const std::uint8_t* data;
  std::uint32_t length;  // bytes for binary values, characters for text
};

// The value at a path of keys separated by '\' ("\" is the root's value); nullopt when a key is
// missing or the block is broken.
std::optional<VersionValue> FindVersionValue(std::span<const std::uint8_t> block, std::u16string_view path);

}  // namespace ce::resources
