// A hosted Today plugin's placement file ("<n>.plugin" in the theme's "Plugins" folder): the
// plugin's name in a 100-byte field of UTF-16 units ending in a zero, then an int32 length and a
// serialized block of its position and text colour. Placement files arrive inside theme files,
// so a reader takes only a whole, well-formed record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/serializer.h"

inline constexpr std::size_t kPlacementNameBytes = 100;
// What the name may hold: the Today item record's name field less its terminator.
inline constexpr std::size_t kPlacementNameUnits = 31;
// Not placed yet: the host finds the first free position once the plugin knows its height.
inline constexpr std::int32_t kUnplaced = -1000;
// Follows the Today theme's text colour.
inline constexpr std::int32_t kThemeTextColor = -1;

struct PluginPlacement {
  std::int32_t x = 0;
  std::int32_t y = kUnplaced;
  std::int32_t textColor = kThemeTextColor;

  void Serialize(ISerializer* s) {
    s->SerializeInt(x);
    s->SerializeInt(y);
    s->SerializeInt(textColor);
  }
};

struct PlacementFile {
  std::u16string name;
  PluginPlacement placement;
};

// The name and placement of a file's bytes. None when the name has no terminator in its field,
// is empty, longer than kPlacementNameUnits or holds "\", or when the block's length is not that
// of a placement or reaches past the bytes.
std::optional<PlacementFile> ParsePlacementFile(std::span<const std::byte> bytes);

// The file's bytes for `name` (cut to kPlacementNameUnits) and the placement; the name field is
// zero behind the name.
std::vector<std::byte> PlacementFileBytes(const std::u16string& name, const PluginPlacement& placement);
