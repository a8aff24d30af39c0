/*
 * Keeps the status bits and the missed-call count as registry numbers: each change reads the
 * stored number, works out the new one and writes it back. A number that cannot be read counts as
 * 0, so the first change also works on a device with no values yet. Recording a missed call ties
 * these numbers to the call log.
 */
#include "phone/phone_state.h"

#include <limits>
#include <string>

#include "ce/errors.h"
#include "ce/registry.h"
#include "ce/time.h"
#include "hardware/hardware_state.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "phone/call_log_store.h"
#include "phone/registry_key.h"

namespace ce::phone {
namespace {

bool WriteUserNumber(std::u16string_view value, DWORD number) {
  const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, kPhoneStateKey);
  // RegSetValueEx needs a name ending in a null, which a string_view does not promise.
  const std::u16string name(value);
  return key && RegSetValueEx(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof number) == ERROR_SUCCESS;
}

}  // namespace

bool SetCallInProgress(bool in_progress) {
  const std::uint32_t status = ReadMachineNumber(kPhoneStateKey, kPhoneStatusValue).value_or(0);
  // With 0x10 stored, setting gives 0x20000010 and clearing gives 0x10 again.
  const std::uint32_t updated = in_progress ? status | kCallInProgressBit : status & ~kCallInProgressBit;
  return WriteMachineNumber(kPhoneStateKey, kPhoneStatusValue, updated);
}

bool CallInProgress() {
  return (ReadMachineNumber(kPhoneStateKey, kPhoneStatusValue).value_or(0) & kCallInProgressBit) != 0;
}

std::uint32_t MissedCallCount() { return ReadMachineNumber(kPhoneStateKey, kMissedCallCountValue).value_or(0); }

bool RecordMissedCall(std::u16string_view number) {
  CallRecord call;
  call.kind = CallKind::kMissed;
  call.number = std::u16string(number.substr(0, kMaxNumberLength));
  GetSystemTimeAsFileTime(&call.start);
  // A missed call has no length, so it ends when it starts.
  call.end = call.start;
  // A failed append (id 0) does not stop the count from going up; it only makes the final result
  // false.
  const bool logged = AppendCall(call) != 0;
  const std::uint32_t count = MissedCallCount();
  // At 4294967295 the count stays put rather than wrapping to 0.
  const std::uint32_t next = count == std::numeric_limits<std::uint32_t>::max() ? count : count + 1;
  // The HKCU copy is written only after the first write succeeded.
  const bool counted = WriteMachineNumber(kPhoneStateKey, kMissedCallCountValue, next) &&
                       WriteUserNumber(kMissedCallCountValue, next);
  AppendDeviceLog("phone", "missed call from " + WideToUtf8(call.number) + " (" + std::to_string(next) + " missed)");
  return logged && counted;
}

}  // namespace ce::phone
