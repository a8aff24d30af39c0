// The notification LED driver interface. The device has two "LEDs": 0, the notification light,
// and 1, the vibrator, which the driver marks with a cycle adjust of -1.
#pragma once

#include "ce/types.h"

inline constexpr UINT NLED_COUNT_INFO_ID = 0;
inline constexpr UINT NLED_SUPPORTS_INFO_ID = 1;
inline constexpr UINT NLED_SETTINGS_INFO_ID = 2;

// NLED_SETTINGS_INFO::OffOnBlink
inline constexpr INT NLED_OFF = 0;
inline constexpr INT NLED_ON = 1;
inline constexpr INT NLED_BLINK = 2;

struct NLED_COUNT_INFO {
  UINT cLeds;
};

struct NLED_SUPPORTS_INFO {
  UINT LedNum;          // in: the LED asked about
  LONG lCycleAdjust;    // microseconds of timing granularity; -1: the LED is a vibrator
  BOOL fAdjustTotalCycleTime;
  BOOL fAdjustOnTime;
  BOOL fAdjustOffTime;
  BOOL fMetaCycleOn;
  BOOL fMetaCycleOff;
};

struct NLED_SETTINGS_INFO {
  UINT LedNum;
  INT OffOnBlink;  // NLED_OFF, NLED_ON or NLED_BLINK
  LONG TotalCycleTime;
  LONG OnTime;
  LONG OffTime;
  INT MetaCycleOn;
  INT MetaCycleOff;
};

extern "C" {
// Fills the record of the id: the count record, or the supports / settings record of the LED
// named by its LedNum field.
BOOL NLedGetDeviceInfo(UINT info_id, void* output);
// Only NLED_SETTINGS_INFO_ID: switches the LED named by the record.
BOOL NLedSetDevice(UINT info_id, void* input);
}
