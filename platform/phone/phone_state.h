// The broker's phone values, which programs watch: HKLM "System\State\Phone" "Status" (bit
// kCallInProgressBit while a call is up) and "Missed Call Count", kept under both HKLM and HKCU
// (programs read either).
#pragma once

#include <cstdint>
#include <string_view>

namespace ce::phone {

inline constexpr char16_t kPhoneStateKey[] = u"System\\State\\Phone";
inline constexpr char16_t kPhoneStatusValue[] = u"Status";
inline constexpr char16_t kMissedCallCountValue[] = u"Missed Call Count";
inline constexpr std::uint32_t kCallInProgressBit = 0x20000000;

// Sets or clears the call-in-progress bit, keeping the others; false when it cannot be written.
bool SetCallInProgress(bool in_progress);
bool CallInProgress();

// A missed call from `number`: into the call log, one more in the count, a line in the device
// log. False when any of it cannot be written.
bool RecordMissedCall(std::u16string_view number);
std::uint32_t MissedCallCount();

}  // namespace ce::phone
