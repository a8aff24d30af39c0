/*
 * Stores calls as registry subkeys and reads them back, holding nothing in memory between calls.
 * AppendCall picks an id, writes the values, moves the counter on and trims the log; SetCallEnd
 * later rewrites one value of that entry. Reading checks the type and size of each value, so a
 * damaged entry is passed over instead of ending the list.
 */
#include "phone/call_log_store.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "ce/errors.h"
#include "ce/registry.h"
#include "phone/registry_key.h"

namespace ce::phone {
namespace {

constexpr char16_t kNextIdValue[] = u"Next Id";
constexpr std::size_t kIdDigits = 8;

// The fixed width makes names sort like numbers: 26 becomes "0000001A". The buffer has room for
// the terminator, which the returned string leaves out.
std::u16string IdName(std::uint32_t id) {
  char text[kIdDigits + 1];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id));
  return std::u16string(text, text + kIdDigits);
}

// Takes only the form IdName writes, so lower-case digits or another length mark a foreign subkey.
// Eight hex digits fill 32 bits exactly, so nothing overflows.
std::optional<std::uint32_t> ParseIdName(const char16_t* name, DWORD length) {
  if (length != kIdDigits) return std::nullopt;
  std::uint32_t id = 0;
  for (DWORD i = 0; i < length; ++i) {
    const char16_t c = name[i];
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return std::nullopt;
    id = id * 16 + static_cast<std::uint32_t>(digit);
  }
  return id;
}

bool SetDword(HKEY key, LPCWSTR name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

// A view need not end in a NUL, so the text is copied to gain one. REG_SZ sizes are in bytes and
// include it: "12" is stored as 6.
bool SetText(HKEY key, LPCWSTR name, std::u16string_view text) {
  const std::u16string terminated(text);
  const DWORD bytes = static_cast<DWORD>((terminated.size() + 1) * sizeof(char16_t));
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.c_str()), bytes) ==
         ERROR_SUCCESS;
}

bool SetTime(HKEY key, LPCWSTR name, const FILETIME& time) {
  return RegSetValueEx(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&time), sizeof time) == ERROR_SUCCESS;
}

std::optional<DWORD> GetDword(HKEY key, LPCWSTR name) {
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return std::nullopt;
  return value;
}

std::optional<FILETIME> GetTime(HKEY key, LPCWSTR name) {
  DWORD type = 0;
  FILETIME time{};
  DWORD size = sizeof time;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&time), &size) != ERROR_SUCCESS ||
      type != REG_BINARY || size != sizeof time)
    return std::nullopt;
  return time;
}

// The first query fetches only type and size, so an oversized or odd-sized value is refused before
// memory is set aside for it. The second may report a smaller size, hence the resize; stored
// terminators are then stripped.
std::optional<std::u16string> GetText(HKEY key, LPCWSTR name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
      size % sizeof(char16_t) != 0 || size > (kMaxNumberLength + 1) * sizeof(char16_t))
    return std::nullopt;
  std::u16string text(size / sizeof(char16_t), u'\0');
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  text.resize(std::min<std::size_t>(text.size(), size / sizeof(char16_t)));
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

// The ids in the log, oldest first.
std::vector<std::uint32_t> ListIds(HKEY log) {
  std::vector<std::uint32_t> ids;
  char16_t name[32];
  for (DWORD index = 0;; ++index) {
    // RegEnumKeyEx replaces this with the length of the name, so it is set again each round.
    DWORD length = static_cast<DWORD>(std::size(name));
    const LONG result = RegEnumKeyEx(log, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) continue;
    if (const auto id = ParseIdName(name, length)) ids.push_back(*id);
  }
  std::ranges::sort(ids);
  return ids;
}

}  // namespace

std::uint32_t AppendCall(const CallRecord& call) {
  const RegistryKey log = RegistryKey::Create(HKEY_CURRENT_USER, kCallLogKey);
  if (!log) return 0;
  auto ids = ListIds(log.get());
  std::uint32_t id = GetDword(log.get(), kNextIdValue).value_or(1);
  // Takes the higher of the counter and the newest id plus one: counter 5 with newest entry 7
  // gives 8. The counter alone still prevents reuse when the newest entries are gone.
  if (!ids.empty()) id = std::max(id, ids.back() + 1);
  // 0 is the failure result, so it cannot serve as an id.
  if (id == 0) id = 1;
  const RegistryKey entry = RegistryKey::Create(log.get(), IdName(id).c_str());
  // Cut to the length GetText accepts; a longer number would be written but make ReadCallLog skip
  // the call.
  const std::u16string_view number = std::u16string_view(call.number).substr(0, kMaxNumberLength);
  const std::u16string_view name = std::u16string_view(call.name).substr(0, kMaxNumberLength);
  // The chain stops at the first failed write, and the counter comes last, so it moves on only
  // after a complete entry.
  if (!entry || !SetDword(entry.get(), u"Kind", static_cast<DWORD>(call.kind)) ||
      !SetText(entry.get(), u"Number", number) || !SetText(entry.get(), u"Name", name) ||
      !SetTime(entry.get(), u"Start", call.start) || !SetTime(entry.get(), u"End", call.end) ||
      !SetDword(log.get(), kNextIdValue, id + 1))
    return 0;
  ids.push_back(id);
  // The ids are in ascending order, so the oldest go first: with 201 entries only ids[0] is
  // deleted. A failed deletion does not change the result.
  for (std::size_t i = 0; ids.size() - i > kMaxCalls; ++i) RegDeleteKey(log.get(), IdName(ids[i]).c_str());
  return id;
}

bool SetCallEnd(std::uint32_t id, const FILETIME& end) {
  const RegistryKey log = RegistryKey::Open(HKEY_CURRENT_USER, kCallLogKey);
  if (!log) return false;
  // Opened, not created, so an unknown id cannot leave a stray entry holding nothing but an end
  // time.
  const RegistryKey entry = RegistryKey::Open(log.get(), IdName(id).c_str());
  return entry && SetTime(entry.get(), u"End", end);
}

std::vector<CallRecord> ReadCallLog() {
  std::vector<CallRecord> calls;
  const RegistryKey log = RegistryKey::Open(HKEY_CURRENT_USER, kCallLogKey);
  if (!log) return calls;
  const auto ids = ListIds(log.get());
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const RegistryKey entry = RegistryKey::Open(log.get(), IdName(*it).c_str());
    if (!entry) continue;
    const auto kind = GetDword(entry.get(), u"Kind");
    auto number = GetText(entry.get(), u"Number");
    auto name = GetText(entry.get(), u"Name");
    const auto start = GetTime(entry.get(), u"Start");
    const auto end = GetTime(entry.get(), u"End");
    // The range check makes the cast to CallKind valid. A missing name is tolerated and becomes
    // empty; the other values are required.
    if (!kind || *kind > static_cast<DWORD>(CallKind::kOutgoing) || !number || !start || !end) continue;
    calls.push_back(CallRecord{*it, static_cast<CallKind>(*kind), std::move(*number), name.value_or(u""), *start, *end});
  }
  return calls;
}

}  // namespace ce::phone
