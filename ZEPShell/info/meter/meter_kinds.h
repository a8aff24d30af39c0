// What a meter can show and how: its styles, the figures it measures (with the description and
// the device event of each), where the ZEP 1.x text goes, the bar's direction and what a storage
// meter tells of its volume. Values come from files too, so every lookup takes any number.
#pragma once

#include <cstdint>
#include <string_view>

enum MeterStyle : std::int32_t {
  kMeterZep1 = 0,        // one picture with up to two text lines beside it
  kMeterEnhanced = 1,    // a background, the full bar over it, and a charging bar
  kMeterPocketPlus = 2,  // one skin file with both bars, their masks and colour markers
};

enum MeterKind : std::int32_t {
  kMeterBattery = 0,
  kMeterBackupBattery = 1,
  kMeterMemory = 2,
  kMeterStorage = 3,
  kMeterSignal = 4,
  kMeterVolume = 5,
  kMeterRinger = 6,
};

enum MeterTextPosition : std::int32_t {
  kMeterTextLeft = 0,
  kMeterTextAbove = 1,
  kMeterTextRight = 2,
  kMeterTextBelow = 3,
};

enum MeterDirection : std::int32_t {
  kMeterHorizontal = 0,
  kMeterVertical = 1,
};

enum StorageDisplay : std::int32_t {
  kStorageUsed = 0,
  kStorageFree = 1,
  kStorageTotal = 2,
  kStoragePercentFree = 3,
};

inline constexpr int kMeterKindCount = 7;

// The kind's description ("Battery", ...); empty for a number that names no kind.
std::u16string_view MeterKindDescription(std::int32_t kind);
// The device event whose listeners the kind's meters are; -1 for a number that names no kind.
int MeterKindEvent(std::int32_t kind);
// A position read from a file that names none of the four lays out as "right".
MeterTextPosition MeterTextPositionOf(std::int32_t position);
