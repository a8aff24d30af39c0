// The kinds of device events the event hub dispatches, and the handle that names one listener.
#pragma once

enum SystemEventKind : int {
  kEventActiveSync = 0,
  kEventNextAlarm = 1,
  kEventMediaAlbumArtist = 2,
  kEventMediaAlbumTitle = 3,
  kEventActiveApplication = 4,
  kEventBluetooth = 5,
  kEventOperatorName = 6,
  kEventTime = 7,
  kEventPhoneStatus = 8,
  kEventMissedCalls = 9,
  kEventNetworkConnection = 10,
  kEventActiveNotification = 11,
  kEventOwner = 12,
  kEventPageName = 13,
  kEventRingerVolume = 14,
  kEventPhoneStatusForSignal = 15,
  kEventPowerStatus = 16,
  kEventActiveReminder = 17,
  kEventSignalStrength = 18,
  kEventMemoryStatus = 19,
  kEventMediaOriginalArtist = 20,
  kEventMediaElapsed = 21,
  kEventMediaTitle = 22,
  kEventUnreadEmail = 23,
  kEventUnreadMms = 24,
  kEventUnreadOtherEmail = 25,
  kEventUnreadSync = 26,
  kEventUnreadSms = 27,
  kEventUnreadVoicemail = 28,
  kEventSystemVolume = 29,
  kEventSuspend = 30,
  kEventWifi = 31,
  kEventNetworkDescriptions = 32,
  kEventRefresh = 33,
};

inline constexpr int kSystemEventKindCount = 34;

// kind × 1000 + the listener's id within its kind (the lowest free id from 1).
using SystemEventHandle = int;

inline constexpr int kListenerIdsPerKind = 1000;
