// The power status: AC line and batteries, as the device's power state keeps them.
#pragma once

#include "ce/types.h"

// Describes external power and the main and backup batteries in two records, the longer one
// beginning with the same fields as the shorter and adding electrical readings. Each reading has
// its own all-ones value for unknown, which a caller must rule out before using the number. The
// line status values are alternatives to compare, not bits to combine.
inline constexpr BYTE AC_LINE_OFFLINE = 0x00;
inline constexpr BYTE AC_LINE_ONLINE = 0x01;
inline constexpr BYTE AC_LINE_BACKUP_POWER = 0x02;
inline constexpr BYTE AC_LINE_UNKNOWN = 0xFF;

inline constexpr BYTE BATTERY_FLAG_HIGH = 0x01;
inline constexpr BYTE BATTERY_FLAG_LOW = 0x02;
inline constexpr BYTE BATTERY_FLAG_CRITICAL = 0x04;
inline constexpr BYTE BATTERY_FLAG_CHARGING = 0x08;
inline constexpr BYTE BATTERY_FLAG_NO_BATTERY = 0x80;
// Has every flag bit set, so compare for it before masking: 0xFF & BATTERY_FLAG_CHARGING is
// nonzero although nothing is known.
inline constexpr BYTE BATTERY_FLAG_UNKNOWN = 0xFF;
inline constexpr BYTE BATTERY_PERCENTAGE_UNKNOWN = 0xFF;
inline constexpr DWORD BATTERY_LIFE_UNKNOWN = 0xFFFFFFFF;

// Chemistries are plain numbers, not bits: NIMH, 0x03, is not ALKALINE combined with NICD.
inline constexpr BYTE BATTERY_CHEMISTRY_ALKALINE = 0x01;
inline constexpr BYTE BATTERY_CHEMISTRY_NICD = 0x02;
inline constexpr BYTE BATTERY_CHEMISTRY_NIMH = 0x03;
inline constexpr BYTE BATTERY_CHEMISTRY_LION = 0x04;
inline constexpr BYTE BATTERY_CHEMISTRY_LIPOLY = 0x05;
inline constexpr BYTE BATTERY_CHEMISTRY_UNKNOWN = 0xFF;

struct SYSTEM_POWER_STATUS_EX {
  BYTE ACLineStatus;
  BYTE BatteryFlag;
  BYTE BatteryLifePercent;
  BYTE Reserved1;
  // Life times are in seconds, or BATTERY_LIFE_UNKNOWN.
  DWORD BatteryLifeTime;
  DWORD BatteryFullLifeTime;
  BYTE Reserved2;
  BYTE BackupBatteryFlag;
  BYTE BackupBatteryLifePercent;
  BYTE Reserved3;
  DWORD BackupBatteryLifeTime;
  DWORD BackupBatteryFullLifeTime;
};
using PSYSTEM_POWER_STATUS_EX = SYSTEM_POWER_STATUS_EX*;

// The fields up to BackupBatteryFullLifeTime repeat SYSTEM_POWER_STATUS_EX in order, 24 bytes in
// both, so the two must change together.
struct SYSTEM_POWER_STATUS_EX2 {
  BYTE ACLineStatus;
  BYTE BatteryFlag;
  BYTE BatteryLifePercent;
  BYTE Reserved1;
  DWORD BatteryLifeTime;
  DWORD BatteryFullLifeTime;
  BYTE Reserved2;
  BYTE BackupBatteryFlag;
  BYTE BackupBatteryLifePercent;
  BYTE Reserved3;
  DWORD BackupBatteryLifeTime;
  DWORD BackupBatteryFullLifeTime;
  DWORD BatteryVoltage;         // mV
  DWORD BatteryCurrent;         // mA
  DWORD BatteryAverageCurrent;  // mA
  DWORD BatteryAverageInterval; // ms
  DWORD BatterymAHourConsumed;
  DWORD BatteryTemperature;     // 0.1 degree Celsius
  DWORD BackupBatteryVoltage;   // mV
  // This byte sits at offset 52, and alignment pads the record to 56 bytes.
  BYTE BatteryChemistry;
};
using PSYSTEM_POWER_STATUS_EX2 = SYSTEM_POWER_STATUS_EX2*;

extern "C" {
// Fills at most `length` bytes of the record; returns the bytes filled, 0 on failure.
DWORD GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL update);
// Takes no length, so the caller must supply a whole record, and it reports success as a BOOL, not
// as a byte count.
BOOL GetSystemPowerStatusEx(PSYSTEM_POWER_STATUS_EX status, BOOL update);
}
