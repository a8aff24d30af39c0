#include "kernel/time/device_clock.h"

#include <time.h>

#include <mutex>
#include <optional>
#include <string>

#include "kernel/device/device_settings.h"
#include "kernel/time/calendar.h"
#include "kernel/time/zone_source.h"

namespace ce {
namespace {

// The device's clock stays between a day after 1 January 1601 and the end of 30827, so that a
// zone's offset never takes a local time out of the FILETIME range.
constexpr std::int64_t kFirstClockTicks = kTicksPerDay;

std::int64_t LastClockTicks() {
  static const std::int64_t last = DaysFromCivil(kMaxFileTimeYear + 1, 1, 1) * kTicksPerDay - 1;
  return last;
}

std::int64_t AddSecondsClamped(std::int64_t ticks, long long seconds) {
  const std::int64_t last = LastClockTicks();
  if (seconds > (last - ticks) / kTicksPerSecond) return last;
  if (seconds < -((ticks - kFirstClockTicks) / kTicksPerSecond)) return kFirstClockTicks;
  return ticks + seconds * kTicksPerSecond;
}

// Zones are read from files, so the last one is kept with the setting that chose it; the host's
// zone is read once per process.
class ZoneCache {
 public:
  TIME_ZONE_INFORMATION Get(const std::optional<std::string>& setting) {
    std::lock_guard lock(mutex_);
    const std::string_view key = setting ? std::string_view(*setting) : std::string_view();
    if (!zone_ || key != key_) {
      key_ = std::string(key);
      zone_ = Resolve(key_);
    }
    return *zone_;
  }

 private:
  TIME_ZONE_INFORMATION Resolve(const std::string& name) {
    if (!name.empty()) {
      if (auto zone = LoadNamedTimeZone(name)) return *zone;
      if (auto zone = ParsePosixTimeZone(name)) return *zone;
    }
    if (!host_) host_ = HostTimeZone();
    return *host_;
  }

  std::mutex mutex_;
  std::string key_;
  std::optional<TIME_ZONE_INFORMATION> zone_;
  std::optional<TIME_ZONE_INFORMATION> host_;
};

ZoneCache& Zones() {
  static auto* cache = new ZoneCache;  // outlives static destructors of other areas
  return *cache;
}

}  // namespace

std::int64_t HostUtcTicks() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return kUnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * kTicksPerSecond +
         now.tv_nsec / 100;
}

std::int64_t DeviceUtcTicks() {
  return AddSecondsClamped(HostUtcTicks(), GetDeviceSettingNumber(kClockOffsetSetting, 0));
}

bool SetDeviceUtcTicks(std::int64_t utc_ticks) {
  const std::int64_t difference = utc_ticks - HostUtcTicks();
  // Rounded to the nearest second, so the clock reads the time set within half a second.
  const std::int64_t half = kTicksPerSecond / 2;
  const std::int64_t seconds =
      (difference >= 0 ? difference + half : difference - half) / kTicksPerSecond;
  return SetDeviceSetting(kClockOffsetSetting, std::to_string(seconds));
}

TIME_ZONE_INFORMATION DeviceTimeZone() { return Zones().Get(GetDeviceSetting(kTimeZoneSetting)); }

}  // namespace ce
