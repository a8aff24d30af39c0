/*
 * Keeps the last known charge of the main and the backup battery in one process-wide cache and
 * turns it into the figures callers ask for. RefreshPowerStatus fills the cache; the getters just
 * read it, so before the first refresh they work from an unknown flag and 0 percent.
 */
#include "engine/events/power_state.h"

#include <atomic>

#include <windows.h>

namespace {

struct PowerCache {
  std::atomic<std::uint8_t> mainFlag{kBatteryUnknown};
  std::atomic<std::uint8_t> backupFlag{kBatteryUnknown};
  std::atomic<int> mainPercent{0};
  std::atomic<int> backupPercent{0};
};

PowerCache& Cache() {
  static PowerCache cache;
  return cache;
}

}  // namespace

int DeriveBatteryPercent(std::uint8_t flag, std::uint8_t lifePercent, int previous) {
  if (lifePercent != 255) return lifePercent;
  if (flag & kBatteryHigh) return 100;
  if (flag & kBatteryLow) return 40;
  if (flag & kBatteryCritical) return 10;
  return previous;
}

int BatteryLevelCode(std::uint8_t flag, int percent) {
  // Compared whole and first: 0xFF also contains the 0x80 bit, so the next test would take an
  // unknown battery for a missing one.
  if (flag == kBatteryUnknown) return -3;
  if (flag & kNoBattery) return -2;
  if (flag & kBatteryCharging) return -1;
  return percent;
}

void RefreshPowerStatus() {
  SYSTEM_POWER_STATUS_EX2 status{};
  // A failed call leaves the earlier figures in place.
  if (GetSystemPowerStatusEx2(&status, sizeof status, TRUE) == 0) return;
  PowerCache& cache = Cache();
  cache.mainFlag = status.BatteryFlag;
  cache.backupFlag = status.BackupBatteryFlag;
  // The cached percent is the fallback: with life 255 and just the charging flag, a cached 57
  // stays 57.
  cache.mainPercent = DeriveBatteryPercent(status.BatteryFlag, status.BatteryLifePercent, cache.mainPercent);
  cache.backupPercent =
      DeriveBatteryPercent(status.BackupBatteryFlag, status.BackupBatteryLifePercent, cache.backupPercent);
}

int GetBatteryPercent() {
  const std::uint8_t flag = Cache().mainFlag;
  if (flag != kBatteryUnknown && (flag & kNoBattery)) return 0;
  return Cache().mainPercent;
}

int GetBatteryLevel() { return BatteryLevelCode(Cache().mainFlag, Cache().mainPercent); }

int GetBackupBatteryLevel() { return BatteryLevelCode(Cache().backupFlag, Cache().backupPercent); }
