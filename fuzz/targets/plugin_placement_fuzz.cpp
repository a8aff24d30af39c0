// A Today plugin's placement file as the host reads it from a theme's "Plugins" folder: the name
// field, the block length and the block. What parses must write back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/plugins/plugin_placement.h"
#include "fuzz_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  const auto file = ParsePlacementFile(bytes);
  if (!file) return 0;
  const auto again = ParsePlacementFile(PlacementFileBytes(file->name, file->placement));
  if (!again || again->name != file->name || again->placement.x != file->placement.x ||
      again->placement.y != file->placement.y || again->placement.textColor != file->placement.textColor)
    std::abort();
  return 0;
}
