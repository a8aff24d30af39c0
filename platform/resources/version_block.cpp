/*
 * Finds the value at a backslash-separated path in a version resource's tree of length-prefixed
 * nodes. ReadNode decodes one node inside the bounds of its parent; FindVersionValue starts at the
 * root and scans the children at each level for the next key. The result points into the caller's
 * block, so the block must outlive it.
 */
#include "resources/version_block.h"

#include <algorithm>
#include <string>

#include "resources/byte_reader.h"

namespace ce::resources {
namespace {

struct Node {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t value = 0;
  std::size_t children = 0;
  std::uint16_t value_length = 0;
  std::uint16_t type = 0;
  std::u16string key;
};

constexpr std::size_t kNodeHeader = 6;

std::optional<Node> ReadNode(std::span<const std::uint8_t> block, std::size_t start, std::size_t limit) {
  ByteReader reader(block.first(limit), start);
  Node node;
  node.start = start;
  const std::uint16_t length = reader.U16();
  node.value_length = reader.U16();
  node.type = reader.U16();
  // Callers keep start at or below limit, so the subtraction cannot wrap. A length of 0 let
  // through here would leave the sibling scan on the same node for ever.
  if (!reader.ok() || length < kNodeHeader || length > limit - start) return std::nullopt;
  node.end = start + length;
  // Bounded again to the node itself, so that its key cannot run on into a sibling.
  reader = ByteReader(block.first(node.end), reader.offset());
  node.key = reader.String();
  reader.AlignTo(4);
  if (!reader.ok()) return std::nullopt;
  node.value = reader.offset();
  // Text values count characters: a value_length of 5 takes 10 bytes.
  const std::size_t value_bytes = node.type == 1 ? std::size_t{node.value_length} * 2 : node.value_length;
  if (value_bytes > node.end - node.value) return std::nullopt;
  reader.Skip(value_bytes);
  reader.AlignTo(4);
  // Clamped because padding after the value may pass the node's end.
  node.children = std::min(reader.offset(), node.end);
  return node;
}

// Folds only ASCII letters; keys of different lengths never match.
bool SameKey(std::u16string_view a, std::u16string_view b) {
  auto fold = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

}  // namespace

std::optional<VersionValue> FindVersionValue(std::span<const std::uint8_t> block, std::u16string_view path) {
  auto node = ReadNode(block, 0, block.size());
  if (!node) return std::nullopt;
  while (!path.empty()) {
    while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
    if (path.empty()) break;
    const std::size_t cut = std::min(path.find(u'\\'), path.size());
    const std::u16string_view key = path.substr(0, cut);
    path.remove_prefix(cut);
    std::optional<Node> found;
    for (std::size_t at = node->children; at + kNodeHeader <= node->end;) {
      auto child = ReadNode(block, at, node->end);
      if (!child) return std::nullopt;
      if (SameKey(child->key, key)) {
        found = std::move(child);
        break;
      }
      // Siblings start on 4-byte boundaries: a child ending at 70 puts the next at 72.
      at = (child->end + 3) & ~std::size_t{3};
    }
    if (!found) return std::nullopt;
    node = std::move(found);
  }
  return VersionValue{block.data() + node->value, node->value_length};
}

}  // namespace ce::resources
