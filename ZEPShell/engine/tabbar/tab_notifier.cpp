#include "engine/tabbar/tab_notifier.h"

#include <array>

#include <windows.h>

#include "engine/shell/system_event_kind.h"
#include "foundation/registry/registry.h"
#include "foundation/sound/sound_settings.h"

namespace {

struct NotifierSource {
  const char16_t* name;
  const char16_t* key;  // null: not a registry count
  const char16_t* value;
  int event;
};

inline constexpr std::array<NotifierSource, 8> kSources{{
    {u"None", nullptr, nullptr, -1},
    {u"Unread Email", u"System\\State\\Messages\\TotalEmail\\Unread", u"Count", kEventUnreadEmail},
    {u"Unread SMS", u"System\\State\\Messages\\SMS\\Unread", u"Count", kEventUnreadSms},
    {u"Missed Calls", u"System\\State\\Phone", u"Missed Call Count", kEventMissedCalls},
    {u"Voice Mail", u"System\\State\\Messages\\VMail\\Total\\Unread", u"Count", kEventUnreadVoicemail},
    {u"Volume", nullptr, nullptr, kEventSystemVolume},
    {u"Phone Volume", nullptr, nullptr, kEventRingerVolume},
    {u"Unread MMS", u"System\\State\\Messages\\MMS\\Unread", u"Count", kEventUnreadMms},
}};

const NotifierSource& SourceOf(std::int32_t kind) {
  return kind >= 0 && kind < static_cast<std::int32_t>(kSources.size()) ? kSources[static_cast<std::size_t>(kind)]
                                                                         : kSources[0];
}

int ReadCount(HKEY root, const NotifierSource& source) {
  CRegistry registry;
  registry.root = root;
  int count = 0;
  if (registry.Open(source.key)) registry.ReadDWORDDef(source.value, count, 0);
  return count;
}

std::int32_t Percent(DWORD volume) { return static_cast<std::int32_t>(volume / 4294967295.0 * 100); }

}  // namespace

const char16_t* TabNotifierName(std::int32_t kind) { return SourceOf(kind).name; }

int TabNotifierEvent(std::int32_t kind) { return SourceOf(kind).event; }

std::int32_t ReadTabNotifierCount(std::int32_t kind) {
  const NotifierSource& source = SourceOf(kind);
  if (source.key) {
    const int count = ReadCount(HKEY_LOCAL_MACHINE, source);
    return count != 0 ? count : ReadCount(HKEY_CURRENT_USER, source);
  }
  if (kind != kTabNotifierVolume && kind != kTabNotifierPhoneVolume) return 0;
  if (GetSoundMode() != kSoundModeNormal) return 0;
  return Percent(kind == kTabNotifierVolume ? GetSystemVolume() : GetRingerVolume());
}
