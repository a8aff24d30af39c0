// The power status, read from the device's power state in the registry: HKLM
// "System\State\Battery", one DWORD value per field. A value that is missing reads as a device on
// its charger with full batteries, which is how a new device comes.
#include <cstring>
#include <type_traits>

#include "ce/errors.h"
#include "ce/power.h"
#include "ce/registry.h"

namespace {

constexpr char16_t kBatteryKey[] = u"System\\State\\Battery";

using Status = SYSTEM_POWER_STATUS_EX2;

// One status field as data, so that a single loop can fill the whole record. The function pointer
// hides the member's type: every entry takes a DWORD, whatever the width of the member it writes.
struct PowerField {
  const char16_t* value_name;
  DWORD fallback;
  void (*store)(Status& status, DWORD value);
};

template <auto kMember>
void Store(Status& status, DWORD value) {
  using Field = std::remove_reference_t<decltype(status.*kMember)>;
  // Narrowing checks no range: a one-byte member such as BatteryLifePercent keeps the low eight
  // bits, so 300 in the registry becomes 44.
  status.*kMember = static_cast<Field>(value);
}

// ReadPowerStatus fills only the members listed here; one without an entry stays zero.
const PowerField kPowerFields[] = {
    {u"ACLineStatus", AC_LINE_ONLINE, Store<&Status::ACLineStatus>},
    {u"BatteryFlag", BATTERY_FLAG_HIGH, Store<&Status::BatteryFlag>},
    {u"BatteryLifePercent", 100, Store<&Status::BatteryLifePercent>},
    {u"BatteryLifeTime", BATTERY_LIFE_UNKNOWN, Store<&Status::BatteryLifeTime>},
    {u"BatteryFullLifeTime", BATTERY_LIFE_UNKNOWN, Store<&Status::BatteryFullLifeTime>},
    {u"BackupBatteryFlag", BATTERY_FLAG_HIGH, Store<&Status::BackupBatteryFlag>},
    {u"BackupBatteryLifePercent", 100, Store<&Status::BackupBatteryLifePercent>},
    {u"BackupBatteryLifeTime", BATTERY_LIFE_UNKNOWN, Store<&Status::BackupBatteryLifeTime>},
    {u"BackupBatteryFullLifeTime", BATTERY_LIFE_UNKNOWN, Store<&Status::BackupBatteryFullLifeTime>},
    {u"BatteryVoltage", 4100, Store<&Status::BatteryVoltage>},
    {u"BatteryCurrent", 0, Store<&Status::BatteryCurrent>},
    {u"BatteryAverageCurrent", 0, Store<&Status::BatteryAverageCurrent>},
    {u"BatteryAverageInterval", 0, Store<&Status::BatteryAverageInterval>},
    {u"BatterymAHourConsumed", 0, Store<&Status::BatterymAHourConsumed>},
    {u"BatteryTemperature", 250, Store<&Status::BatteryTemperature>},
    {u"BackupBatteryVoltage", 3000, Store<&Status::BackupBatteryVoltage>},
    {u"BatteryChemistry", BATTERY_CHEMISTRY_LION, Store<&Status::BatteryChemistry>},
};

// Keeps the key open for one pass over the table. A failed open is not reported: the handle stays
// null and each Read gives its fallback. Copying is deleted because two owners would close the
// same handle twice.
class BatteryKey {
 public:
  BatteryKey() {
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBatteryKey, 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~BatteryKey() {
    if (key_) RegCloseKey(key_);
  }
  BatteryKey(const BatteryKey&) = delete;
  BatteryKey& operator=(const BatteryKey&) = delete;

  DWORD Read(const PowerField& field) const {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    // A missing key, a missing value, another type and another size all end in the fallback, so a
    // string stored under one of these names never reaches the status.
    if (!key_ ||
        RegQueryValueEx(key_, field.value_name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
      return field.fallback;
    return value;
  }

 private:
  HKEY key_ = nullptr;
};

SYSTEM_POWER_STATUS_EX2 ReadPowerStatus() {
  SYSTEM_POWER_STATUS_EX2 status{};
  const BatteryKey key;
  for (const auto& field : kPowerFields) field.store(status, key.Read(field));
  return status;
}

}  // namespace

// Returns the number of bytes written, with 0 for failure. The last parameter is ignored, since
// each call reads the registry afresh.
extern "C" DWORD GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL) {
  if (!status || length == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto full = ReadPowerStatus();
  // A shorter buffer gets a prefix of the record and a longer one is filled only up to the full
  // size, so the caller must look at the result to know which members were set.
  const DWORD filled = length < sizeof(full) ? length : static_cast<DWORD>(sizeof(full));
  std::memcpy(status, &full, filled);
  return filled;
}

extern "C" BOOL GetSystemPowerStatusEx(PSYSTEM_POWER_STATUS_EX status, BOOL update) {
  if (!status) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SYSTEM_POWER_STATUS_EX2 full{};
  if (GetSystemPowerStatusEx2(&full, sizeof(full), update) == 0) return FALSE;
  // The shorter record is the longer one's first part.
  std::memcpy(status, &full, sizeof(SYSTEM_POWER_STATUS_EX));
  return TRUE;
}
