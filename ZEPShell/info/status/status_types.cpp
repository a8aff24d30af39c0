/*
 * Describes each status type and reads its present state from the registry, the sound system or
 * the host. StatusTypeOf supplies the names, labels and event numbers, while ReadStatusState picks
 * the source by type and returns a fresh result with nothing cached. A registry value that can't
 * be read counts as off, so callers get a plain state and no error.
 */
#include "info/status/status_types.h"

#include <array>

#include <windows.h>
#include <regext.h>

#include "engine/items/item_host.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/sound/sound_settings.h"

namespace {

// Rows are found by position, so their order must match the StatusType values: kStatusWifi is 6
// and its row is the seventh.
constexpr std::array<StatusTypeRow, kStatusTypeCount> kTypes{{
    {u"Network", u"Disconnected:", u"Connected:", kEventNetworkConnection},
    {u"Unread Email", u"No Unread:", u"Unread:", kEventUnreadEmail},
    {u"Missed Calls", u"No Missed Calls:", u"Missed Calls:", kEventMissedCalls},
    {u"Voice Mail", u"No Voice Mail:", u"Voice Mail:", kEventUnreadVoicemail},
    {u"Unread SMS", u"No Unread:", u"Unread:", kEventUnreadSms},
    {u"Unread MMS", u"No Unread:", u"Unread:", kEventUnreadMms},
    {u"WiFi Power", u"WiFi Off:", u"WiFi On:", kEventWifi},
    {u"Bluetooth Power", u"Bluetooth Off:", u"Bluetooth On:", kEventBluetooth},
    {u"Pending Notification", u"No Notification:", u"Pending Notification:", kEventActiveNotification,
     kEventActiveReminder},
    {u"System Volume", u"Volume Muted:", u"Volume On:", kEventSystemVolume},
    {u"Pending Alarm", u"No Alarm:", u"Pending Alarm:", kEventNextAlarm},
}};

constexpr StatusTypeRow kNoType{};

constexpr char16_t kHardwareKey[] = u"System\\State\\Hardware";
constexpr char16_t kAlarmsKey[] = u"System\\State\\Shell\\Alarms";
// Only this bit decides: 0x12 & 0x02 is 0x02, so WiFi is on, while 0x11 & 0x02 is 0, so it is off.
constexpr DWORD kWifiPowered = 0x02;
constexpr DWORD kBluetoothPowered = 0x01;

// The broker's count under HKEY_LOCAL_MACHINE, or under HKEY_CURRENT_USER when that one is
// missing or 0.
bool CountSet(const char16_t* key, const char16_t* value) {
  DWORD count = 0;
  if (SUCCEEDED(RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, value, &count)) && count != 0) return true;
  // Cleared again so that the second read starts from 0 whatever the first one left.
  count = 0;
  return SUCCEEDED(RegistryGetDWORD(HKEY_CURRENT_USER, key, value, &count)) && count != 0;
}

bool HardwareBit(const char16_t* value, DWORD bit) {
  DWORD bits = 0;
  return SUCCEEDED(RegistryGetDWORD(HKEY_LOCAL_MACHINE, kHardwareKey, value, &bits)) && (bits & bit) != 0;
}

bool AlarmPending() {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kAlarmsKey, 0, 0, &opened) != ERROR_SUCCESS) return false;
  const foundation::UniqueKey key(opened);
  DWORD size = 0;
  // Passing no buffer asks only for the size: the alarm is pending when the value exists and holds
  // data, whatever the data says.
  return RegQueryValueEx(key.get(), u"Next", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size != 0;
}

DWORD WaveOutVolume() {
  DWORD volume = 0;
  // The low and high words are the left and right channels, so the result is nonzero when either
  // one is audible; a failed call leaves 0.
  waveOutGetVolume(nullptr, &volume);
  return volume;
}

}  // namespace

const StatusTypeRow& StatusTypeOf(int type) {
  // Both bounds are tested before the cast, since -1 as a size_t would be a huge index.
  return type >= 0 && type < kStatusTypeCount ? kTypes[static_cast<std::size_t>(type)] : kNoType;
}

StatusState ReadStatusState(int type, ItemHost& host) {
  switch (type) {
    case kStatusNetwork: return {host.NetworkConnected()};
    case kStatusUnreadEmail: return {CountSet(u"System\\State\\Messages\\TotalEmail\\Unread", u"Count")};
    case kStatusMissedCalls: return {CountSet(u"System\\State\\Phone", u"Missed Call Count")};
    case kStatusVoiceMail: return {CountSet(u"System\\State\\Messages\\VMail\\Total\\Unread", u"Count")};
    case kStatusUnreadSms: return {CountSet(u"System\\State\\Messages\\SMS\\Unread", u"Count")};
    case kStatusUnreadMms: return {CountSet(u"System\\State\\Messages\\MMS\\Unread", u"Count")};
    case kStatusWifi: return {HardwareBit(u"WiFi", kWifiPowered)};
    case kStatusBluetooth: return {HardwareBit(u"Bluetooth", kBluetoothPowered)};
    case kStatusNotification: return {host.NotificationPending()};
    case kStatusVolume:
      // The mode is asked before the volume, so vibrate counts as on even at volume 0.
      if (GetSoundMode() == kSoundModeVibrate) return {true, true};
      return {WaveOutVolume() != 0};
    case kStatusAlarm: return {AlarmPending()};
    default: return {};
  }
}

std::u16string MissingImageMessage(std::u16string_view label) {
  // "Missed Calls:" becomes "missed calls"; a label without a colon is taken whole, because find
  // then returns npos.
  std::u16string word(label.substr(0, label.find(u':')));
  for (char16_t& c : word)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  return u"You must specify a \"" + word + u"\" image";
}
