// A meter's update as plain functions: the device's figures a meter of a kind needs, and what it
// shows of them (its text lines and its percent, 0 to 100).
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

class ItemHost;

struct MeterFigures {
  // -3 unknown, -2 no battery, -1 charging, else the charge percent of the battery shown.
  int batteryLevel = -3;
  DWORD availPhysBytes = 0;
  DWORD totalPhysBytes = 0;
  double freeMB = 0.0;
  double totalMB = 0.0;
  int signalStrength = 0;
  int soundMode = 0;  // 0 normal, else vibrate or silent
  DWORD volume = 0;   // the system's or the ringer's, 0 to 0xFFFFFFFF
};

struct MeterReading {
  std::u16string line1;
  std::u16string line2;
  std::int32_t percent = 0;
  bool charging = false;
};

// What a meter of `kind` in `style` shows of the figures; a kind that names none shows no text and
// 0 percent.
MeterReading ReadMeter(std::int32_t kind, std::int32_t style, std::int32_t storageDisplay, const MeterFigures& figures);

// The folder a storage meter measures: "My Device" is the device's root, a card's name is the
// folder of that name in the root.
std::u16string StorageFolderOf(const std::u16string& device);

// The phone's signal strength in percent: 0 while the radio is off or when nothing is stored.
int ReadSignalStrength();

// The figures a meter of `kind` needs, read now; the battery's through the host. The storage
// folder is only measured, never opened.
MeterFigures MeasureMeterFigures(std::int32_t kind, const std::u16string& device, ItemHost& host);
