// The weather service's condition codes mapped to the common numbering that icon sets use.
#pragma once

#include <array>

// "Not available", in both numberings.
inline constexpr int kConditionNotAvailable = 3200;

inline constexpr std::array<int, 45> kConditionCodeTable = {
    0,  32, 34, 34, 30, 21, 28, 26, 26, 3200, 3200, 20, 11, 40, 39,    // 0 - 14
    4,  3,  3,  11, 13, 14, 13, 16, 14, 8,    18,   10, 3200, 3200, 5,  // 15 - 29
    36, 25, 24, 31, 33, 29, 33, 21, 27, 45,   45,   47, 47, 46, 46,    // 30 - 44
};

// A code the table does not know is not available.
constexpr int MapConditionCode(int serviceCode) {
  if (serviceCode < 0 || serviceCode >= static_cast<int>(kConditionCodeTable.size())) return kConditionNotAvailable;
  return kConditionCodeTable[serviceCode];
}
