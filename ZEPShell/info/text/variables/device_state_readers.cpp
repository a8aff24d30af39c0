#include "info/text/variables/device_state_readers.h"

namespace {

constexpr int kBatteryUnknown = -3;

DeviceStateReaders& Readers() {
  static DeviceStateReaders readers;
  return readers;
}

}  // namespace

void SetDeviceStateReaders(const DeviceStateReaders& readers) { Readers() = readers; }

int ReadBatteryPercent() { return Readers().batteryPercent ? Readers().batteryPercent() : 0; }

int ReadBatteryLevel() { return Readers().batteryLevel ? Readers().batteryLevel() : kBatteryUnknown; }

std::u16string ReadPageName() { return Readers().pageName ? Readers().pageName() : std::u16string(); }

void ReadNextAlarm(SYSTEMTIME& out) {
  out = SYSTEMTIME{};
  if (Readers().nextAlarm) Readers().nextAlarm(out);
}
