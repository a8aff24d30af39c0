/*
 * Maps a kind of event to the registry values whose changes signal it. Each group of values is a
 * constant array, and one table, indexed by the kind's number, holds a span over each group. A
 * lookup checks the number and returns the span, so callers get a view of static data that stays
 * valid for the whole run and must not be freed. A row carries its own kind to dispatch, which can
 * differ from the kind it was looked up under.
 */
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
// Registry value names are matched without regard to case, so the different spelling of the prefix
// does not matter.
constexpr WatchedValue kAlbumTitle[] = {{false, kMedia, u"Wm/AlbumTitle", kEventMediaAlbumTitle}};
constexpr WatchedValue kActiveApplication[] = {
    {false, u"System\\State\\Shell", u"Active Application", kEventActiveApplication}};
constexpr WatchedValue kBluetooth[] = {{true, kHardware, u"Bluetooth", kEventBluetooth}};
constexpr WatchedValue kOperatorName[] = {{true, kPhone, u"Current Operator Name", kEventOperatorName}};
constexpr WatchedValue kTime[] = {{true, u"System\\State\\DateTime", u"Time", kEventTime}};
// kStatusForSignal watches this same value but dispatches another kind, which keeps the two sets
// of listeners apart.
constexpr WatchedValue kPhoneStatus[] = {{true, kPhone, u"Status", kEventPhoneStatus}};
// The same key and value are watched under both roots, and a change in either one dispatches the
// same kind.
constexpr WatchedValue kMissedCalls[] = {{true, kPhone, u"Missed Call Count", kEventMissedCalls},
                                         {false, kPhone, u"Missed Call Count", kEventMissedCalls}};
constexpr WatchedValue kActiveNotification[] = {
    {true, u"System\\State\\Shell\\Notifications\\Active", u"CLSID", kEventActiveNotification}};
constexpr WatchedValue kOwner[] = {{false, u"ControlPanel\\Owner", u"Owner", kEventOwner}};
// PollDeviceState dispatches this kind as well, so a ringer change can reach listeners from the
// registry or from the poll.
constexpr WatchedValue kRinger[] = {{false, u"ControlPanel\\Volume", u"Ringer", kEventRingerVolume}};
constexpr WatchedValue kStatusForSignal[] = {{true, kPhone, u"Status", kEventPhoneStatusForSignal}};
constexpr WatchedValue kActiveReminder[] = {
    {false, u"System\\State\\Shell\\Reminders", u"Active", kEventActiveReminder}};
// Listeners for the signal strength also cause the phone status to be watched. A change of that
// second row dispatches kEventPhoneStatusForSignal, not kEventSignalStrength.
constexpr WatchedValue kSignalStrength[] = {{true, kPhone, u"Signal Strength", kEventSignalStrength},
                                            {true, kPhone, u"Status", kEventPhoneStatusForSignal}};
constexpr WatchedValue kOriginalArtist[] = {{false, kMedia, u"WM/OriginalArtist", kEventMediaOriginalArtist}};
constexpr WatchedValue kElapsed[] = {{false, kMedia, u"Elapsed", kEventMediaElapsed}};
constexpr WatchedValue kTitle[] = {{false, kMedia, u"Title", kEventMediaTitle}};

// Each unread counter names its key once and uses it in two rows, so the rows can differ in
// nothing but the root.
constexpr char16_t kUnreadEmailKey[] = u"System\\State\\Messages\\TotalEmail\\Unread";
constexpr WatchedValue kUnreadEmail[] = {{true, kUnreadEmailKey, kCount, kEventUnreadEmail},
                                         {false, kUnreadEmailKey, kCount, kEventUnreadEmail}};
constexpr char16_t kUnreadMmsKey[] = u"System\\State\\Messages\\MMS\\Unread";
constexpr WatchedValue kUnreadMms[] = {{true, kUnreadMmsKey, kCount, kEventUnreadMms},
                                       {false, kUnreadMmsKey, kCount, kEventUnreadMms}};
constexpr char16_t kUnreadOtherEmailKey[] = u"System\\State\\Messages\\OtherEmail\\Unread";
constexpr WatchedValue kUnreadOtherEmail[] = {{true, kUnreadOtherEmailKey, kCount, kEventUnreadOtherEmail},
                                              {false, kUnreadOtherEmailKey, kCount, kEventUnreadOtherEmail}};
constexpr char16_t kUnreadSyncKey[] = u"System\\State\\Messages\\Sync\\Unread";
constexpr WatchedValue kUnreadSync[] = {{true, kUnreadSyncKey, kCount, kEventUnreadSync},
                                        {false, kUnreadSyncKey, kCount, kEventUnreadSync}};
constexpr char16_t kUnreadSmsKey[] = u"System\\State\\Messages\\SMS\\Unread";
constexpr WatchedValue kUnreadSms[] = {{true, kUnreadSmsKey, kCount, kEventUnreadSms},
                                       {false, kUnreadSmsKey, kCount, kEventUnreadSms}};
constexpr char16_t kUnreadVoicemailKey[] = u"System\\State\\Messages\\VMail\\Total\\Unread";
constexpr WatchedValue kUnreadVoicemail[] = {{true, kUnreadVoicemailKey, kCount, kEventUnreadVoicemail},
                                             {false, kUnreadVoicemailKey, kCount, kEventUnreadVoicemail}};

// Shares its key with kRinger; the value name tells them apart. PollDeviceState dispatches this
// kind too.
constexpr WatchedValue kSystemVolume[] = {{false, u"ControlPanel\\Volume", u"Volume", kEventSystemVolume}};
constexpr WatchedValue kWifi[] = {{true, kHardware, u"WiFi", kEventWifi}};
constexpr WatchedValue kNetworkDescriptions[] = {
    {true, u"System\\State\\Connections\\Network", u"Descriptions", kEventNetworkDescriptions}};

// The position is the kind's number: index 9 yields the two rows of kMissedCalls. The order must
// therefore follow SystemEventKind, and a kind without a registry source still needs its empty
// entry, or the later groups would shift onto the wrong kinds. Entries left off the end would
// become empty spans without a compile error.
const std::array<std::span<const WatchedValue>, kSystemEventKindCount> kSources = {
    kActiveSync,
    kNextAlarm,
    kAlbumArtist,
    kAlbumTitle,
    kActiveApplication,
    kBluetooth,
    kOperatorName,
    kTime,
    kPhoneStatus,
    kMissedCalls,
    {},
    kActiveNotification,
    kOwner,
    {},
    kRinger,
    kStatusForSignal,
    {},
    kActiveReminder,
    kSignalStrength,
    {},
    kOriginalArtist,
    kElapsed,
    kTitle,
    kUnreadEmail,
    kUnreadMms,
    kUnreadOtherEmail,
    kUnreadSync,
    kUnreadSms,
    kUnreadVoicemail,
    kSystemVolume,
    {},
    kWifi,
    kNetworkDescriptions,
    {},
};

}  // namespace

std::span<const WatchedValue> WatchedValuesOf(int kind) {
  // Both ends are checked before the cast, which would turn a negative kind into a huge index. An
  // unknown kind gives the same empty span as one without a source, so callers need no separate
  // error path.
  if (kind < 0 || kind >= kSystemEventKindCount) return {};
  return kSources[static_cast<std::size_t>(kind)];
}
