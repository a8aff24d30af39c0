// The device variables: battery, program memory, storage, owner, page name, carrier, missed calls,
// volumes and the attached network.
#include <string>

#include <regext.h>
#include <windows.h>

#include "foundation/registry/registry.h"
#include "foundation/sound/sound_settings.h"
#include "info/calllog/call_log.h"
#include "info/figures/disk_figures.h"
#include "info/figures/memory_snapshot.h"
#include "info/text/variables/device_state_readers.h"
#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;
constexpr double kFullVolume = 4294967295.0;
constexpr char16_t kPhoneKey[] = u"System\\State\\Phone";
constexpr char16_t kNetworkKey[] = u"System\\State\\Connections\\Network";

std::u16string Megabytes(double value, int decimals) { return FixedText(value, decimals) + u"M"; }

std::u16string BatteryPercent(std::u16string_view) { return DecimalText(ReadBatteryPercent()); }

std::u16string BatteryStatus(std::u16string_view) {
  switch (const int level = ReadBatteryLevel()) {
    case -2: return u"None";
    case -3: return u"Unknown";
    case -1: return u"Charging";
    default: return DecimalText(level);
  }
}

std::u16string FreeMemory(std::u16string_view) { return Megabytes(GetAvailPhysMemory() / kBytesPerMegabyte, 2); }
std::u16string TotalMemory(std::u16string_view) { return Megabytes(GetTotalPhysMemory() / kBytesPerMegabyte, 2); }
std::u16string FreeMemoryPercent(std::u16string_view) {
  return DecimalText(PercentOf(GetAvailPhysMemory(), GetTotalPhysMemory()));
}

std::u16string StorageFree(std::u16string_view folder) { return Megabytes(GetDiskFreeMB(std::u16string(folder)), 1); }
std::u16string StorageTotal(std::u16string_view folder) { return Megabytes(GetDiskTotalMB(std::u16string(folder)), 1); }
std::u16string StoragePercent(std::u16string_view folder) {
  double freeMB = 0;
  double totalMB = 0;
  GetDiskSpaceMB(std::u16string(folder), freeMB, totalMB);
  return DecimalText(PercentOf(freeMB, totalMB));
}
std::u16string StorageUsed(std::u16string_view folder) {
  double freeMB = 0;
  double totalMB = 0;
  GetDiskSpaceMB(std::u16string(folder), freeMB, totalMB);
  return Megabytes(totalMB - freeMB, 1);
}

std::u16string Owner(std::u16string_view) {
  return ReadStateText(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"Owner", u"No owner");
}

std::u16string PageName(std::u16string_view) { return ReadPageName(); }

std::u16string Carrier(std::u16string_view) {
  CRegistry phone;
  phone.root = HKEY_LOCAL_MACHINE;
  if (!phone.Open(kPhoneKey)) return u"No carrier";
  std::u16string name;
  phone.ReadString(u"Current Operator Name", name);
  return name;
}

std::u16string MissedCalls(std::u16string_view) { return DecimalText(TheCallLog().GetMissedCallCount()); }

std::u16string VolumePercent(DWORD volume) {
  if (GetSoundMode() != 0) return u"0";
  return DecimalText(PercentOf(volume, kFullVolume));
}
std::u16string SystemVolume(std::u16string_view) { return VolumePercent(GetSystemVolume()); }
std::u16string PhoneVolume(std::u16string_view) { return VolumePercent(GetRingerVolume()); }

std::u16string Network(std::u16string_view) {
  return ReadStateText(HKEY_LOCAL_MACHINE, kNetworkKey, u"Descriptions");
}
std::u16string NetworkOrNone(std::u16string_view) {
  const std::u16string network = Network({});
  return network.empty() ? u"No Network" : network;
}

}  // namespace

void AddSystemValues(VariableValueReaders& readers) {
  readers[7] = BatteryPercent;     // %Batt%
  readers[8] = FreeMemory;         // %FM%
  readers[9] = TotalMemory;        // %MTT%
  readers[12] = Owner;             // %Owner%
  readers[13] = PageName;          // %Page%
  readers[15] = StorageFree;       // %Free:
  readers[16] = StorageTotal;      // %Total:
  readers[17] = StoragePercent;    // %Perc:
  readers[18] = StorageUsed;       // %Used:
  readers[19] = BatteryStatus;     // %BattStatus%
  readers[21] = FreeMemoryPercent; // %PFM%
  readers[24] = MissedCalls;       // %MissedCalls%
  readers[26] = Carrier;           // %Carrier%
  readers[49] = SystemVolume;      // %Volume%
  readers[50] = PhoneVolume;       // %PhoneVolume%
  readers[77] = Network;           // %NetworkDesc%
  readers[100] = NetworkOrNone;    // %NetworkDescNoNet%
}
