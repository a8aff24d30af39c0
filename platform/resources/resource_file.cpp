/*
 * Splits the bytes of a .res into entries and finds one by type and name. Parse advances one
 * reader from entry to entry and uses a second, limited to the current header, for the
 * variable-length ids.
 */
#include "resources/resource_file.h"

#include <algorithm>

namespace ce::resources {
namespace {

constexpr std::size_t kMinHeader = 32;  // sizes, two ordinals, and the five fixed fields

}  // namespace

std::optional<ResourceFile> ResourceFile::Parse(std::span<const std::uint8_t> bytes) {
  ResourceFile file;
  ByteReader reader(bytes);
  // Fewer than 32 bytes left over end the loop without an error.
  while (reader.remaining() >= kMinHeader) {
    const std::size_t start = reader.offset();
    const std::uint32_t data_size = reader.U32();
    const std::uint32_t header_size = reader.U32();
    // The 8 bytes just read belong to header_size, hence the addition.
    if (header_size < kMinHeader || header_size > reader.remaining() + 8) return std::nullopt;
    // Offsets still count from the start of the file, on which AlignTo depends, and an
    // unterminated name cannot run on into the data.
    ByteReader header(bytes.first(start + header_size), reader.offset());
    ResourceEntry entry;
    entry.type = ReadResourceId(header);
    entry.name = ReadResourceId(header);
    header.AlignTo(4);
    header.U32();  // data version
    header.U16();  // memory flags
    entry.language = header.U16();
    if (!header.ok()) return std::nullopt;
    // Jumping by the stored size passes over the header fields not read here.
    reader.Seek(start + header_size);
    entry.data = reader.Take(data_size);
    if (!reader.ok()) return std::nullopt;
    reader.AlignTo(4);
    // The leading empty entry only marks the file as 32-bit.
    if (!entry.type.empty()) file.entries_.push_back(std::move(entry));
  }
  return file;
}

const ResourceEntry* ResourceFile::Find(LPCWSTR type, LPCWSTR name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ResourceEntry& entry) {
    return entry.type.Matches(type) && entry.name.Matches(name);
  });
  return it == entries_.end() ? nullptr : &*it;
}

}  // namespace ce::resources
