#include "info/notify/notifier_count.h"

#include <optional>

#include <windows.h>
#include <regext.h>

#include "foundation/sound/sound_settings.h"
#include "foundation/registry/registry_value_path.h"
#include "info/notify/notifier_kinds.h"
#include "info/pim/pim_broker_values.h"
#include "info/pim/pim_caches.h"
#include "info/text/variables/find_count_in_list.h"

namespace {

constexpr char16_t kOtherEmailKey[] = u"System\\State\\Messages\\OtherEmail\\Unread";
constexpr char16_t kSyncKey[] = u"System\\State\\Messages\\Sync\\Unread";
constexpr char16_t kCountValue[] = u"Count";
constexpr char16_t kTextValue[] = u"Text";
constexpr char16_t kSyncAccount[] = u"outlook";
// The longest per-account text read.
constexpr UINT kAccountTextLength = 4096;

std::optional<std::int32_t> ReadDword(HKEY root, std::u16string_view key, std::u16string_view value) {
  DWORD data = 0;
  if (FAILED(RegistryGetDWORD(root, std::u16string(key).c_str(), std::u16string(value).c_str(), &data)))
    return std::nullopt;
  return static_cast<std::int32_t>(data);
}

std::u16string ReadText(HKEY root, const char16_t* key, const char16_t* value) {
  std::u16string text(kAccountTextLength, u'\0');
  if (FAILED(RegistryGetString(root, key, value, text.data(), kAccountTextLength))) return {};
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

// The machine's count; the user's replaces it when the machine's is missing or below 1.
std::int32_t BrokerCount(const RegistryValueName& name) {
  const std::optional<std::int32_t> machine = ReadDword(HKEY_LOCAL_MACHINE, name.key, name.value);
  if (machine && *machine >= 1) return *machine;
  const std::optional<std::int32_t> user = ReadDword(HKEY_CURRENT_USER, name.key, name.value);
  return user ? *user : machine.value_or(0);
}

// Voice mail asks the user's count only when the machine's is exactly 0; a negative count (the
// network's "some waiting") counts as one.
std::int32_t VoiceMailCount(const RegistryValueName& name) {
  std::int32_t count = ReadDword(HKEY_LOCAL_MACHINE, name.key, name.value).value_or(0);
  if (count == 0) count = ReadDword(HKEY_CURRENT_USER, name.key, name.value).value_or(0);
  return count < 0 ? 1 : count;
}

std::int32_t AccountCount(const std::u16string& account) {
  if (_wcsicmp(account.c_str(), kSyncAccount) == 0) {
    const std::int32_t machine = ReadDword(HKEY_LOCAL_MACHINE, kSyncKey, kCountValue).value_or(0);
    return machine != 0 ? machine : ReadDword(HKEY_CURRENT_USER, kSyncKey, kCountValue).value_or(0);
  }
  const std::int32_t machine = FindCountInList(account, ReadText(HKEY_LOCAL_MACHINE, kOtherEmailKey, kTextValue));
  return machine != 0 ? machine : FindCountInList(account, ReadText(HKEY_CURRENT_USER, kOtherEmailKey, kTextValue));
}

std::int32_t WaveOutPercent() {
  DWORD volume = 0;
  waveOutGetVolume(nullptr, &volume);
  return VolumePercent(volume);
}

}  // namespace

std::int32_t VolumePercent(std::uint32_t volume) {
  return static_cast<std::int32_t>(static_cast<double>(volume) / 4294967295.0 * 100.0);
}

std::int32_t ReadNotifierCount(const NotifierSource& source) {
  switch (source.kind) {
    case kNotifyUnreadEmail:
    case kNotifyUnreadSms:
    case kNotifyMissedCalls:
    case kNotifyUnreadMms: return BrokerCount(*NotifierCountValue(source.kind));
    case kNotifyVoiceMail: return VoiceMailCount(*NotifierCountValue(source.kind));
    case kNotifyVolume: return GetSoundMode() != kSoundModeNormal ? 0 : WaveOutPercent();
    case kNotifyPhoneVolume: return GetSoundMode() != kSoundModeNormal ? 0 : VolumePercent(GetRingerVolume());
    case kNotifyTotalTasks: return PimActiveTaskCount();
    case kNotifyTasksDueToday: return PimDueTaskCount(false);
    case kNotifyHighPriorityTasks: return PimHighPriorityTaskCount();
    case kNotifyOverdueTasks: return PimOverdueTaskCount();
    case kNotifyTasksDueWithOverdue: return PimDueTaskCount(true);
    case kNotifyAppointments: return PimTodayAppointmentCount(false);
    case kNotifyAppointmentsWithAllDay: return PimTodayAppointmentCount(true);
    case kNotifyCustom: {
      const HKEY root = WatchedRootKey(source.rootIndex);
      return root ? ReadDword(root, source.key, source.value).value_or(0) : 0;
    }
    case kNotifyAccountUnread: return AccountCount(source.key);
    default: return 0;
  }
}
