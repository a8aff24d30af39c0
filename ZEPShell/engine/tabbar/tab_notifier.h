// A tab's badge: the count its notifier kind reads (unread messages, missed calls, voicemail, the
// volume or ringer level in percent) and the event that tells it the count may have changed.
#pragma once

#include <cstdint>

enum TabNotifierKind : std::int32_t {
  kTabNotifierNone = 0,
  kTabNotifierUnreadEmail = 1,
  kTabNotifierUnreadSms = 2,
  kTabNotifierMissedCalls = 3,
  kTabNotifierVoiceMail = 4,
  kTabNotifierVolume = 5,
  kTabNotifierPhoneVolume = 6,
  kTabNotifierUnreadMms = 7,
};

// The name the tabs dialog shows; "None" for kinds it does not know.
const char16_t* TabNotifierName(std::int32_t kind);
// The system event kind to listen to; -1 for a kind without a badge.
int TabNotifierEvent(std::int32_t kind);
// The count now: a state value under HKEY_LOCAL_MACHINE, else under HKEY_CURRENT_USER when that
// gave 0; or a volume in percent, 0 unless the sound mode is normal. 0 for other kinds.
std::int32_t ReadTabNotifierCount(std::int32_t kind);
