// The entries of a standard .res: each a header (data size, header size, type, name, language)
// followed by its data, on 4-byte boundaries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "resources/resource_id.h"

namespace ce::resources {

struct ResourceEntry {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  std::span<const std::uint8_t> data;
};

class ResourceFile {
 public:
  // Reads the entries of bytes, which must outlive the result; nullopt when the layout is broken.
  static std::optional<ResourceFile> Parse(std::span<const std::uint8_t> bytes);

  // The first entry of that type and name; null when there is none.
  const ResourceEntry* Find(LPCWSTR type, LPCWSTR name) const;
  const std::vector<ResourceEntry>& entries() const { return entries_; }

 private:
  std::vector<ResourceEntry> entries_;
};

}  // namespace ce::resources
