/*
 * Turns a plugin's placement into the bytes of its file and back. Integers are built byte by byte,
 * lowest first, so the layout does not depend on the processor. The block is measured, written and
 * read through PluginPlacement::Serialize: a field added there changes all three together, and
 * files with the former block length are then refused.
 */
#include "engine/plugins/plugin_placement.h"

#include <algorithm>

#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"

namespace {

// Runs the serializer over a default placement just to count: three int32 fields give 12.
std::int32_t BlockSize() {
  SerialSizer sizer;
  PluginPlacement placement;
  placement.Serialize(&sizer);
  return static_cast<std::int32_t>(sizer.count);
}

// The caller makes sure that four bytes are there. The bytes 0C 00 00 00 give 12.
std::int32_t WordAt(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

void AppendWord(std::vector<std::byte>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((bits >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<PlacementFile> ParsePlacementFile(std::span<const std::byte> bytes) {
  // With at least 104 bytes, the name field and the length can be read without further checks.
  if (bytes.size() < kPlacementNameBytes + 4) return std::nullopt;
  PlacementFile file;
  bool terminated = false;
  for (std::size_t at = 0; at < kPlacementNameBytes; at += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8);
    if (unit == 0) {
      terminated = true;
      break;
    }
    file.name.push_back(unit);
  }
  // The field has room for 50 units, so the 31-unit limit needs its own check. A backslash would
  // split the name into several levels where it becomes part of a registry key.
  if (!terminated || file.name.empty() || file.name.size() > kPlacementNameUnits ||
      file.name.find(u'\\') != std::u16string::npos)
    return std::nullopt;
  const std::int32_t length = WordAt(bytes, kPlacementNameBytes);
  const std::span<const std::byte> block = bytes.subspan(kPlacementNameBytes + 4);
  // Equality with the block size also rules out negative lengths before the cast. Bytes behind the
  // block are allowed and ignored.
  if (length != BlockSize() || block.size() < static_cast<std::size_t>(length)) return std::nullopt;
  SerialReader reader(block.data(), length, std::u16string());
  file.placement.Serialize(&reader);
  if (reader.Failed()) return std::nullopt;
  return file;
}

std::vector<std::byte> PlacementFileBytes(const std::u16string& name, const PluginPlacement& placement) {
  std::vector<std::byte> out(kPlacementNameBytes, std::byte{0});
  const std::size_t units = std::min(name.size(), kPlacementNameUnits);
  for (std::size_t i = 0; i < units; ++i) {
    out[2 * i] = static_cast<std::byte>(name[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::byte>(name[i] >> 8);
  }
  const std::int32_t length = BlockSize();
  AppendWord(out, length);
  const std::size_t blockAt = out.size();
  out.resize(blockAt + static_cast<std::size_t>(length));
  // Serialize works in both directions and is not const, so it gets a copy.
  PluginPlacement copy = placement;
  SerialWriter writer(out.data() + blockAt, length, std::u16string());
  copy.Serialize(&writer);
  return out;
}
