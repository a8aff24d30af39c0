/*
 * Turns the flat bytes of a menu template into a tree by recursion. The levels share one
 * ByteReader, so a popup's children are read up to their end mark before its next sibling, and a
 * failure at any depth rejects the whole template.
 */
#include "resources/menu_template.h"

#include "resources/byte_reader.h"

namespace ce::resources {
namespace {

constexpr int kMaxDepth = 16;

bool ReadLevel(ByteReader& reader, int depth, std::vector<MenuTemplateItem>& items) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    MenuTemplateItem item;
    const WORD flags = reader.U16();
    item.flags = static_cast<WORD>(flags & ~kMenuFlagEnd);
    // A popup stores no id, so its text follows the flags directly.
    if (!(flags & kMenuFlagPopup)) item.id = reader.U16();
    item.text = reader.String();
    if (!reader.ok()) return false;
    if (item.IsPopup() && !ReadLevel(reader, depth + 1, item.children)) return false;
    items.push_back(std::move(item));
    // The raw flags are tested, as item.flags has lost the end bit.
    if (flags & kMenuFlagEnd) return true;
  }
}

}  // namespace

std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  const WORD version = reader.U16();
  const WORD header_size = reader.U16();
  if (!reader.ok() || version != 0) return std::nullopt;
  reader.Skip(header_size);
  std::vector<MenuTemplateItem> items;
  if (!ReadLevel(reader, 0, items)) return std::nullopt;
  return items;
}

}  // namespace ce::resources
