/*
 * Works in two steps: MeasureMeterFigures asks the device for just the figures a kind needs and
 * leaves the others at their defaults, then ReadMeter turns them into text and a percent without
 * touching the device. Both switch on the same kind, so a new kind needs a case in each. The
 * percent is limited to its range once, at the end of ReadMeter, and the helpers before it need
 * not do so.
 */
#include "info/meter/meter_reading.h"

#include <algorithm>

#include "engine/items/item_host.h"
#include "foundation/registry/registry.h"
#include "foundation/sound/sound_settings.h"
#include "info/figures/disk_figures.h"
#include "info/figures/memory_snapshot.h"
#include "info/meter/meter_kinds.h"

namespace {

// Battery states share one int with the charge percent and are told apart by being negative, so
// they must be sorted out before a level is used as a number.
constexpr int kNoBattery = -2;
constexpr int kCharging = -1;
constexpr int kUnknownBattery = -3;
constexpr double kBytesPerMB = 1048576.0;
// The largest DWORD, so that the highest volume comes out as exactly 100 percent.
constexpr double kFullVolume = 4294967295.0;
constexpr DWORD kRadioOff = 0x10;
constexpr int kTextCapacity = 64;

std::u16string Formatted(const char16_t* format, double value) {
  WCHAR text[kTextCapacity] = {};
  swprintf(text, kTextCapacity, format, value);
  return text;
}

std::u16string Percent(std::int32_t percent) {
  WCHAR text[kTextCapacity] = {};
  swprintf(text, kTextCapacity, u"%d%%", percent);
  return text;
}

// Share of `part` in `whole` in whole percents, truncated; 0 of nothing.
std::int32_t Share(double part, double whole) {
  // Doubles keep the fraction and avoid overflow: a DWORD count of bytes times 100 would wrap
  // beyond about 41 MB. 2 of 3 gives 66, not 67.
  return whole > 0.0 ? static_cast<std::int32_t>(part / whole * 100.0) : 0;
}

void ReadBattery(int level, std::int32_t style, MeterReading& out) {
  switch (level) {
    case kNoBattery: out.line1 = u"None"; break;
    // Charging has no known level, so the bar is shown full and the flag lets the drawing tell it
    // from a real 100 percent.
    case kCharging:
      out.line1 = style == kMeterPocketPlus ? u"CHARG" : u"Charging";
      out.percent = 100;
      out.charging = true;
      break;
    case kUnknownBattery: out.line1 = u"Unknown"; break;
    default:
      out.percent = level;
      out.line1 = Percent(level);
      break;
  }
}

void ReadMemory(const MeterFigures& figures, std::int32_t style, MeterReading& out) {
  // The percent is the free share, not the used one: 32 MB available of 128 MB gives 25.
  out.percent = Share(figures.availPhysBytes, figures.totalPhysBytes);
  const double available = figures.availPhysBytes / kBytesPerMB;
  // Only these two styles get text here; with another style both lines stay empty and just the
  // percent is set.
  if (style == kMeterPocketPlus) {
    out.line1 = Formatted(u"%0.1fM", available);
  } else if (style == kMeterZep1) {
    out.line1 = Formatted(u"%0.1fM Free", available);
    out.line2 = Formatted(u"%0.1fM Total", figures.totalPhysBytes / kBytesPerMB);
  }
}

void ReadStorage(const MeterFigures& figures, std::int32_t style, std::int32_t display, MeterReading& out) {
  const bool plain = style == kMeterPocketPlus;
  const double freeMB = figures.freeMB;
  const double totalMB = figures.totalMB;
  // The free share serves every display but "used", which replaces it below. With 30 MB free of
  // 120 MB the percent is 25, while the used display shows "90.0M Used" and 75.
  out.percent = Share(freeMB, totalMB);
  switch (display) {
    case kStorageUsed:
      out.line1 = Formatted(plain ? u"%0.1fM" : u"%0.1fM Used", totalMB - freeMB);
      out.percent = Share(totalMB - freeMB, totalMB);
      break;
    case kStorageTotal: out.line1 = Formatted(plain ? u"%0.1fM" : u"%0.1fM Total", totalMB); break;
    case kStoragePercentFree: out.line1 = Percent(out.percent); break;
    default: out.line1 = Formatted(plain ? u"%0.1fM" : u"%0.1fM Free", freeMB); break;
  }
}

void ReadVolume(const MeterFigures& figures, MeterReading& out) {
  // A sound mode other than normal counts as volume 0, whatever level is set. In normal mode
  // 0x80000000 gives 50.
  out.percent = figures.soundMode != 0 ? 0 : static_cast<std::int32_t>(figures.volume / kFullVolume * 100.0);
  out.line1 = Percent(out.percent);
}

}  // namespace

MeterReading ReadMeter(std::int32_t kind, std::int32_t style, std::int32_t storageDisplay, const MeterFigures& figures) {
  MeterReading out;
  switch (kind) {
    case kMeterBattery:
    case kMeterBackupBattery: ReadBattery(figures.batteryLevel, style, out); break;
    case kMeterMemory: ReadMemory(figures, style, out); break;
    case kMeterStorage: ReadStorage(figures, style, storageDisplay, out); break;
    case kMeterSignal:
      out.percent = figures.signalStrength;
      out.line1 = Percent(out.percent);
      break;
    case kMeterVolume:
    case kMeterRinger: ReadVolume(figures, out); break;
    default: break;
  }
  // Battery level and signal strength come straight from the device, so the range of 0 to 100 is
  // enforced here for all kinds.
  out.percent = std::clamp(out.percent, 0, 100);
  return out;
}

// "SD Card" becomes "\SD Card"; a name that already starts with a backslash, and an empty one, are
// returned unchanged.
std::u16string StorageFolderOf(const std::u16string& device) {
  if (device == u"My Device") return u"\\";
  if (!device.empty() && device.front() != u'\\') return u"\\" + device;
  return device;
}

int ReadSignalStrength() {
  CRegistry registry;
  registry.root = HKEY_LOCAL_MACHINE;
  if (!registry.Open(u"System\\State\\Phone")) return 0;
  int status = 0;
  registry.ReadDWORDDef(u"Status", status, 0);
  // The radio's state is checked before the strength is read, so a strength still stored while the
  // radio is off does not show.
  if (static_cast<DWORD>(status) & kRadioOff) return 0;
  int strength = 0;
  registry.ReadDWORDDef(u"Signal Strength", strength, 0);
  return strength;
}

MeterFigures MeasureMeterFigures(std::int32_t kind, const std::u16string& device, ItemHost& host) {
  MeterFigures figures;
  switch (kind) {
    case kMeterBattery: figures.batteryLevel = host.BatteryLevel(false); break;
    case kMeterBackupBattery: figures.batteryLevel = host.BatteryLevel(true); break;
    case kMeterMemory:
      figures.availPhysBytes = GetAvailPhysMemory();
      figures.totalPhysBytes = GetTotalPhysMemory();
      break;
    case kMeterStorage: GetDiskSpaceMB(StorageFolderOf(device), figures.freeMB, figures.totalMB); break;
    case kMeterSignal: figures.signalStrength = ReadSignalStrength(); break;
    case kMeterVolume:
      figures.soundMode = GetSoundMode();
      figures.volume = GetSystemVolume();
      break;
    // Ringer and system volume fill the same field, which lets ReadVolume serve both kinds.
    case kMeterRinger:
      figures.soundMode = GetSoundMode();
      figures.volume = GetRingerVolume();
      break;
    default: break;
  }
  return figures;
}
