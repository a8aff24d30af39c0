// What the variables ask of the program around them: the device state the engine's event hub
// keeps (the battery as it last reported, the page shown, the next alarm). The program hands its
// readers over at start; until then the battery reads as unknown, the page name as empty and no
// alarm is set.
#pragma once

#include <string>

#include <windows.h>

struct DeviceStateReaders {
  int (*batteryPercent)() = nullptr;
  // -3 unknown, -2 no battery, -1 charging, else the percent.
  int (*batteryLevel)() = nullptr;
  std::u16string (*pageName)() = nullptr;
  // All zeros when no alarm is set.
  void (*nextAlarm)(SYSTEMTIME& out) = nullptr;
};

void SetDeviceStateReaders(const DeviceStateReaders& readers);

int ReadBatteryPercent();
int ReadBatteryLevel();
std::u16string ReadPageName();
void ReadNextAlarm(SYSTEMTIME& out);
