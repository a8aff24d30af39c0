/*
 * Answers lookups by kind from one constant table. The kind number is the row index, so the rows
 * must follow the MeterKind values, and both lookups check the range first.
 */
#include "info/meter/meter_kinds.h"

#include <array>

#include "engine/shell/system_event_kind.h"

namespace {

struct KindRow {
  std::u16string_view description;
  int event;
};

// Kinds may share an event, as storage does with memory. A row left out would still compile, as an
// empty last row with event 0 instead of -1.
constexpr std::array<KindRow, kMeterKindCount> kKinds{{
    {u"Battery", kEventPowerStatus},
    {u"Backup Battery", kEventPowerStatus},
    {u"Memory", kEventMemoryStatus},
    {u"Storage Space", kEventMemoryStatus},
    {u"Phone Signal Strength", kEventSignalStrength},
    {u"Volume Level", kEventSystemVolume},
    {u"Phone Volume Level", kEventRingerVolume},
}};

bool Known(std::int32_t kind) { return kind >= 0 && kind < kMeterKindCount; }

}  // namespace

std::u16string_view MeterKindDescription(std::int32_t kind) {
  return Known(kind) ? kKinds[static_cast<std::size_t>(kind)].description : std::u16string_view{};
}

int MeterKindEvent(std::int32_t kind) { return Known(kind) ? kKinds[static_cast<std::size_t>(kind)].event : -1; }

MeterTextPosition MeterTextPositionOf(std::int32_t position) {
  return position >= kMeterTextLeft && position <= kMeterTextBelow ? static_cast<MeterTextPosition>(position)
                                                                   : kMeterTextRight;
}
