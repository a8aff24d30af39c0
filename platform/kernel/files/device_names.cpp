/*
 * Keeps one process-wide handler for device names and passes open requests to it, with a mutex
 * guarding installation and lookup.
 */
#include "kernel/files/device_names.h"

#include <mutex>

#include "ce/errors.h"

namespace ce {
namespace {

std::mutex g_mutex;
DeviceNameHandler& Handler() {
  static auto* handler = new DeviceNameHandler;  // may be called during exit
  return *handler;
}

}  // namespace

void SetDeviceNameHandler(DeviceNameHandler handler) {
  std::lock_guard lock(g_mutex);
  Handler() = std::move(handler);
}

HANDLE OpenDeviceName(const DeviceOpenRequest& request) {
  DeviceNameHandler handler;
  {
    // Only the copy is made under the lock, so a handler may call SetDeviceNameHandler without
    // deadlocking.
    std::lock_guard lock(g_mutex);
    handler = Handler();
  }
  if (!handler) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return handler(request);
}

}  // namespace ce
