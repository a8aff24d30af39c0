#include "engine/events/event_sources.h"

#include <array>

namespace {

constexpr char16_t kPhone[] = u"System\\State\\Phone";
constexpr char16_t kMedia[] = u"System\\State\\MediaPlayer";
constexpr char16_t kHardware[] = u"System\\State\\Hardware";
constexpr char16_t kCount[] = u"Count";

constexpr WatchedValue kActiveSync[] = {{true, u"System\\State\\ActiveSync", u"Synchronizing", kEventActiveSync}};
constexpr WatchedValue kNextAlarm[] = {{false, u"System\\State\\Shell\\Alarms", u"Next", kEventNextAlarm}};
constexpr WatchedValue kAlbumArtist[] = {{false, kMedia, u"WM/AlbumArtist", kEventMediaAlbumArtist}};
constexpr WatchedValue kAlbumTitle[] = {{false, kMedia, u"Wm/AlbumTitle", kEventMediaAlbumTitle}};
constexpr WatchedValue kActiveApplication[] = {
    {false, u"System\\State\\Shell", u"Active Application", kEventActiveApplication}};
constexpr WatchedValue kBluetooth[] = {{true, kHardware, u"Bluetooth", kEventBluetooth}};
constexpr WatchedValue kOperatorName[] = {{true, kPhone, u"Current Operator Name", kEventOperatorName}};
constexpr WatchedValue kTime[] = {{true, u"System\\State\\DateTime", u"Time", kEventTime}};
constexpr WatchedValue kPhoneStatus[] = {{true, kPhone, u"Status", kEventPhoneStatus}};
constexpr WatchedValue kMissedCalls[] = {{true, kPhone, u"Missed Call Count", kEventMissedCalls},
                                         {false, kPhone, u"Missed Call Count", kEventMissedCalls}};
constexpr WatchedValue kActiveNotification[] = {
    {true, u"System\\State\\Shell\\Notifications\\Active", u"CLSID", kEventActiveNotification}};
constexpr WatchedValue kOwner[] = {{false, u"ControlPanel\\Owner", u"Owner", kEventOwner}};
constexpr WatchedValue kRinger[] = {{false, u"ControlPanel\\Volume", u"Ringer", kEventRingerVolume}};
constexpr WatchedValue kStatusForSignal[] = {{true, kPhone, u"Status", kEventPhoneStatusForSignal}};
constexpr WatchedValue kActiveReminder[] = {
    {false, u"System\\State\\Shell\\Reminders", u"Active", kEventActiveReminder}};
constexpr WatchedValue kSignalStrength[] = {{true, kPhone, u"Signal Strength", kEventSignalStrength},
                                            {true, kPhone, u"Status", kEventPhoneStatusForSignal}};
constexpr WatchedValue kOriginalArtist[] = {{false, kMedia, u"WM/OriginalArtist", kEventMediaOriginalArtist}};
constexpr WatchedValue kElapsed[] = {{false, kMedia, u"Elapsed", kEventMediaElapsed}};
constexpr WatchedValue kTitle[] = {{false, kMedia, u"Title", kEventMediaTitle}};

constexpr WatchedValue kUnreadEmail[] = {{true, u"System\\State\\Messages\\TotalEmail\\Unread", kCount, kEventUnreadEmail}, {false, u"System\\State\\Messages\\TotalEmail\\Unread", kCount, kEventUnreadEmail}};
constexpr WatchedValue kUnreadMms[] = {{true, u"System\\State\\Messages\\MMS\\Unread", kCount, kEventUnreadMms}, {false, u"System\\State\\Messages\\MMS\\Unread", kCount, kEventUnreadMms}};
constexpr WatchedValue kUnreadOtherEmail[] = {{true, u"System\\State\\Messages\\OtherEmail\\Unread", kCount, kEventUnreadOtherEmail}, {false, u"System\\State\\Messages\\OtherEmail\\Unread", kCount, kEventUnreadOtherEmail}};
constexpr WatchedValue kUnreadSync[] = {{true, u"System\\State\\Messages\\Sync\\Unread", kCount, kEventUnreadSync}, {false, u"System\\State\\Messages\\Sync\\Unread", kCount, kEventUnreadSync}};
constexpr WatchedValue kUnreadSms[] = {{true, u"System\\State\\Messages\\SMS\\Unread", kCount, kEventUnreadSms}, {false, u"System\\State\\Messages\\SMS\\Unread", kCount, kEventUnreadSms}};
constexpr WatchedValue kUnreadVoicemail[] = {{true, u"System\\State\\Messages\\VMail\\Total\\Unread", kCount, kEventUnreadVoicemail}, {false, u"System\\State\\Messages\\VMail\\Total\\Unread", kCount, kEventUnreadVoicemail}};

constexpr WatchedValue kSystemVolume[] = {{false, u"ControlPanel\\Volume", u"Volume", kEventSystemVolume}};
constexpr WatchedValue kWifi[] = {{true, kHardware, u"WiFi", kEventWifi}};
constexpr WatchedValue kNetworkDescriptions[] = {
    {true, u"System\\State\\Connections\\Network", u"Descriptions", kEventNetworkDescriptions}};

const std::array<std::span<const WatchedValue>, kSystemEventKindCount> kSources = {
    kActiveSync, kNextAlarm, kAlbumArtist, kAlbumTitle, kActiveApplication, kBluetooth, kOperatorName,
    kTime, kPhoneStatus, kMissedCalls, {}, kActiveNotification, kOwner, {}, kRinger, kStatusForSignal,
    {}, kActiveReminder, kSignalStrength, {}, kOriginalArtist, kElapsed, kTitle, kUnreadEmail, kUnreadMms,
    kUnreadOtherEmail, kUnreadSync, kUnreadSms, kUnreadVoicemail, kSystemVolume, {}, kWifi,
    kNetworkDescriptions, {},
};

}  // namespace

std::span<const WatchedValue> WatchedValuesOf(int kind) {
  if (kind < 0 || kind >= kSystemEventKindCount) return {};
  return kSources[static_cast<std::size_t>(kind)];
}
