// The power manager's device calls. Devices are addressed by power name only (POWER_NAME).
#include <string_view>

#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/power_manager.h"
#include "hardware/power_devices.h"
#include "hardware/power_requirement.h"

namespace {

// The known device that the arguments name; null with the error to return.
const ce::PowerDevice* Addressed(PVOID device, DWORD flags, DWORD& error) {
  // Other flags may be set beside POWER_NAME, but without it the pointer is not read as a string.
  if (!device || !(flags & POWER_NAME)) {
    error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  const auto* known = ce::FindPowerDevice(static_cast<const WCHAR*>(device));
  // An unknown name gets its own error, apart from that of a malformed call.
  error = known ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  return known;
}

// Checks a caller's number before it is kept: 0 to 4 pass, -1 and 5 do not.
bool IsDeviceState(CEDEVICE_POWER_STATE state) { return state >= D0 && state <= D4; }

}  // namespace

extern "C" DWORD GetDevicePower(PVOID device, DWORD device_flags, PCEDEVICE_POWER_STATE state) {
  DWORD error = ERROR_SUCCESS;
  const auto* known = Addressed(device, device_flags, error);
  if (!known) return error;
  // Checked after the lookup, so an unknown name with a null state reports the name.
  if (!state) return ERROR_INVALID_PARAMETER;
  *state = static_cast<CEDEVICE_POWER_STATE>(ce::GetPowerDeviceState(*known));
  return ERROR_SUCCESS;
}

extern "C" DWORD SetDevicePower(PVOID device, DWORD device_flags, CEDEVICE_POWER_STATE state) {
  DWORD error = ERROR_SUCCESS;
  const auto* known = Addressed(device, device_flags, error);
  if (!known) return error;
  if (!IsDeviceState(state)) return ERROR_INVALID_PARAMETER;
  return ce::SetPowerDeviceState(*known, state) ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

// Puts the device in the state at once and returns a handle to a record of it. Failures come as
// null with the last error set, not as a returned code.
extern "C" HANDLE SetPowerRequirement(PVOID device, CEDEVICE_POWER_STATE state, ULONG device_flags,
                                      PVOID, ULONG) {
  DWORD error = ERROR_SUCCESS;
  const auto* known = Addressed(device, device_flags, error);
  if (known && !IsDeviceState(state)) error = ERROR_INVALID_PARAMETER;
  // While error is still ERROR_SUCCESS, known is not null, so it can be dereferenced.
  if (error == ERROR_SUCCESS && !ce::SetPowerDeviceState(*known, state)) error = ERROR_REGISTRY_IO_FAILED;
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return nullptr;
  }
  // The object keeps a reference to the device, which stays valid because known points into a
  // constant table.
  return ce::InsertHandle(std::make_shared<ce::PowerRequirement>(*known, state));
}

extern "C" DWORD ReleasePowerRequirement(HANDLE requirement) {
  // The type check keeps handles of other kinds from being closed here.
  if (!ce::LookupHandleAs<ce::PowerRequirement>(requirement)) return ERROR_INVALID_HANDLE;
  return CloseHandle(requirement) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
