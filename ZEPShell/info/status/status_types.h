// The status icon's types: the name, the labels of the off and on pictures, the device state that
// turns the icon on and the system events after which it is read again.
#pragma once

#include <string>
#include <string_view>

enum StatusType : int {
  kStatusNetwork = 0,
  kStatusUnreadEmail = 1,
  kStatusMissedCalls = 2,
  kStatusVoiceMail = 3,
  kStatusUnreadSms = 4,
  kStatusUnreadMms = 5,
  kStatusWifi = 6,
  kStatusBluetooth = 7,
  kStatusNotification = 8,
  kStatusVolume = 9,
  kStatusAlarm = 10,
};
inline constexpr int kStatusTypeCount = 11;

struct StatusTypeRow {
  std::u16string_view name;
  std::u16string_view offLabel;
  std::u16string_view onLabel;
  // The system events that make it read its state; -1 for none.
  int event1 = -1;
  int event2 = -1;
};

// The row of the type; an empty row (no name, no labels, no events) outside 0-10.
const StatusTypeRow& StatusTypeOf(int type);

// The on state and, for the volume, whether the sound mode is vibrate.
struct StatusState {
  bool on = false;
  bool vibrate = false;
};
class ItemHost;

// Reads the device's state for the type, the event hub's part through the host; off outside 0-10.
StatusState ReadStatusState(int type, ItemHost& host);

// The message of a missing picture: You must specify a "<label in lower case, before its colon>"
// image.
std::u16string MissingImageMessage(std::u16string_view label);
