// The message variables: unread counts of the state broker, kept under HKEY_LOCAL_MACHINE and,
// on some devices, under HKEY_CURRENT_USER; and one account's unread mail.
#include <string>

#include <regext.h>
#include <windows.h>

#include "info/text/variables/find_count_in_list.h"
#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"

namespace {

constexpr char16_t kEmailKey[] = u"System\\State\\Messages\\TotalEmail\\Unread";
constexpr char16_t kVoiceMailKey[] = u"System\\State\\Messages\\VMail\\Total\\Unread";
constexpr char16_t kSmsKey[] = u"System\\State\\Messages\\SMS\\Unread";
constexpr char16_t kMmsKey[] = u"System\\State\\Messages\\MMS\\Unread";
constexpr char16_t kSyncKey[] = u"System\\State\\Messages\\Sync\\Unread";
constexpr char16_t kOtherEmailKey[] = u"System\\State\\Messages\\OtherEmail\\Unread";

int UnreadCount(const char16_t* key) {
  DWORD count = 0;
  if (FAILED(RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, u"Count", &count)) || count == 0) {
    if (FAILED(RegistryGetDWORD(HKEY_CURRENT_USER, key, u"Count", &count))) count = 0;
  }
  return static_cast<int>(count);
}

template <const char16_t* Key>
std::u16string Unread(std::u16string_view) {
  return DecimalText(UnreadCount(Key));
}

std::u16string VoiceMail(std::u16string_view) {
  const int count = UnreadCount(kVoiceMailKey);
  return DecimalText(count < 0 ? 1 : count);
}

std::u16string AccountUnread(std::u16string_view account) {
  const std::u16string name(account);
  if (_wcsicmp(name.c_str(), u"outlook") == 0) return DecimalText(UnreadCount(kSyncKey));
  int count = FindCountInList(name, ReadStateText(HKEY_LOCAL_MACHINE, kOtherEmailKey, u"Text"));
  if (count == 0) count = FindCountInList(name, ReadStateText(HKEY_CURRENT_USER, kOtherEmailKey, u"Text"));
  return DecimalText(count);
}

}  // namespace

void AddMessagingValues(VariableValueReaders& readers) {
  readers[20] = Unread<kEmailKey>;  // %UnreadMail%
  readers[27] = VoiceMail;          // %VoiceMail%
  readers[28] = Unread<kSmsKey>;    // %UnreadSMS%
  readers[47] = Unread<kMmsKey>;    // %UnreadMMS%
  readers[96] = AccountUnread;      // %Unread:
}
