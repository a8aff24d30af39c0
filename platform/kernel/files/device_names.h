// Names like "PFX1:" are devices, not files: CreateFile hands them to the handler that the
// services manager installs. Without one, opening a device name fails with ERROR_FILE_NOT_FOUND.
#pragma once

#include <functional>
#include <string_view>

#include "ce/types.h"

namespace ce {

struct DeviceOpenRequest {
  std::u16string_view name;  // as given, e.g. u"PFX1:" (leading "\" removed)
  DWORD access;
  DWORD share_mode;
  DWORD creation_disposition;
  DWORD flags_and_attributes;
};

// Returns the new handle (an IoObject in the handle table), or INVALID_HANDLE_VALUE with the
// last error set.
using DeviceNameHandler = std::function<HANDLE(const DeviceOpenRequest&)>;

// Installs (or, with an empty function, removes) the process's handler.
void SetDeviceNameHandler(DeviceNameHandler handler);

HANDLE OpenDeviceName(const DeviceOpenRequest& request);

}  // namespace ce
