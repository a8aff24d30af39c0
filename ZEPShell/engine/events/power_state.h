// The power status the hub caches, read again on every power broadcast, and the battery figures
// items show.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kBatteryHigh = 0x01;
inline constexpr std::uint8_t kBatteryLow = 0x02;
inline constexpr std::uint8_t kBatteryCritical = 0x04;
inline constexpr std::uint8_t kBatteryCharging = 0x08;
inline constexpr std::uint8_t kNoBattery = 0x80;
inline constexpr std::uint8_t kBatteryUnknown = 0xFF;

// The percent a battery's life percent and flags stand for: an unknown life percent (255) takes
// 100 when high, else 40 when low, else 10 when critical, and otherwise keeps `previous`.
int DeriveBatteryPercent(std::uint8_t flag, std::uint8_t lifePercent, int previous);

// -3 unknown flag, -2 no battery, -1 charging, else the percent.
int BatteryLevelCode(std::uint8_t flag, int percent);

// Reads the power status afresh into the cache.
void RefreshPowerStatus();
int GetBatteryPercent();
int GetBatteryLevel();
int GetBackupBatteryLevel();
