// The phone's call log, kept in the registry under HKCU "Software\Morvix\Phone\CallLog": one
// subkey per call, named by its id in eight hex digits (ids grow, so newer calls sort later),
// with the values "Kind" (DWORD, a CallKind), "Number" and "Name" (REG_SZ), "Start" and "End"
// (REG_BINARY FILETIMEs, UTC). The oldest calls go once kMaxCalls are kept. The phone library's
// call log API and cectl read and write it through these functions only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ce/types.h"

namespace ce::phone {

inline constexpr char16_t kCallLogKey[] = u"Software\\Morvix\\Phone\\CallLog";
inline constexpr std::size_t kMaxCalls = 200;
inline constexpr std::size_t kMaxNumberLength = 256;

enum class CallKind : std::uint32_t { kMissed = 0, kIncoming = 1, kOutgoing = 2 };

struct CallRecord {
  std::uint32_t id = 0;
  CallKind kind = CallKind::kOutgoing;
  std::u16string number;
  std::u16string name;
  FILETIME start{};
  FILETIME end{};
};

// Adds a call (its id is chosen here); the new id, or 0 when the registry cannot be written.
std::uint32_t AppendCall(const CallRecord& call);
// Sets the end time of a call; false when the call is not in the log.
bool SetCallEnd(std::uint32_t id, const FILETIME& end);
// The calls, newest first. Entries with values of the wrong type or size are skipped.
std::vector<CallRecord> ReadCallLog();

}  // namespace ce::phone
